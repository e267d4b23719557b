#pragma once

#include "engine/widgets/Pointer.h"
#include "engine/widgets/WidgetPart.h"

namespace tolvane::engine {

/// The on-screen stick. Its widget is where a finger may come down, and the pad jumps under that finger. The
/// keys steer it too. Hiding it keeps new fingers off, but neither drops the one it has nor stops the keys,
/// so a player can walk while aiming.
class Joystick final : public WidgetPart, public DragHandler {
public:
    void Describe(Fields& fields) override;

    /// Right and up, at most 1 long.
    Vec2 Direction() const;
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    /// Lets go of its finger and returns to rest.
    void Release();

    bool BlocksTouches() const override { return true; }

private:
    void Update() override;
    bool DragsAtOnce() const override { return true; }
    bool IsSeeThrough() const override { return true; }
    void OnDragBegin(const Pointer& pointer) override;
    void OnDrag(const Pointer& pointer) override;
    void OnDragEnd(const Pointer& pointer) override;

    Ref<Widget> pad;
    Ref<Widget> knob;  ///< In the middle of the pad.
    std::optional<int> finger;
    Vec2 restPosition;  ///< Of the pad, while a finger has it.
    Vec2 tilt;
};

}  // namespace tolvane::engine
