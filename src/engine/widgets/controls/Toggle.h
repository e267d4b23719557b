#pragma once

#include "engine/widgets/controls/Control.h"

namespace tolvane::engine {

/// Makes the toggles under it exclusive: turning one on turns the others off, and a tap never turns one off.
class ToggleGroup final : public Component {};

/// On or off, by a tap.
class Toggle final : public TapControl {
public:
    void Describe(Fields& fields) override;

    bool IsOn() const { return on; }
    /// Raises `e_changed` if that is a change: first on the others of its group that it turns off.
    void SetOn(bool value) { Switch(value, true); }
    void SetOnWithoutNotify(bool value) { Switch(value, false); }

    Event<bool> e_changed;

private:
    void OnLoad() override;
    void Trigger() override;
    void Switch(bool value, bool notify);
    void Show();

    bool on = false;
    Ref<Entity> whenOn;  ///< Shown only while it is on.
    Ref<Entity> whenOff;
};

}  // namespace tolvane::engine
