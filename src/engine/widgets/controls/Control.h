#pragma once

#include "engine/widgets/Pointer.h"
#include "engine/widgets/WidgetPart.h"

namespace tolvane::engine {

/// Something the player can work. It takes touches on its whole widget, with or without an image.
class Control : public WidgetPart {
public:
    void Describe(Fields& fields) override;
    void Prepare(Brush& brush) const override;
    bool BlocksTouches() const override { return interactable; }

    bool interactable = true;  ///< While false it ignores touches and is greyed out.

protected:
    bool plain = false;  ///< Neither looks nor sounds like a control: a backdrop that takes taps.
};

/// A control that is worked by tapping, and sinks under the finger.
class TapControl : public Control, public TapHandler {
public:
    void Describe(Fields& fields) override;
    void Prepare(Brush& brush) const override;

private:
    virtual void Trigger() = 0;

    void OnTap(const Pointer& pointer) final;
    void OnPressed(bool value) final { pressed = value; }

    bool silent = false;  ///< For one whose own code makes its sound.
    bool pressed = false;
};

class Button final : public TapControl {
public:
    Event<> e_click;

private:
    void Trigger() override { e_click.Raise(); }
};

}  // namespace tolvane::engine
