#pragma once

#include "engine/widgets/controls/Control.h"

namespace tolvane::engine {

class SliderTweens;

/// A value from 0 to 1, shown from left to right by a fill, a handle or both, each within its own parent.
/// Without a handle it only shows progress. With `steps` it rests on that many places, and with two it is a
/// switch that a tap flips.
class Slider final : public Control, public DragHandler {
public:
    using Tweens = SliderTweens;

    void Describe(Fields& fields) override;

    float Value() const { return value; }
    /// Raises `e_changed` if that is a change.
    void SetValue(float wanted);
    void SetValueWithoutNotify(float wanted);
    bool BlocksTouches() const override { return handle && interactable; }

    Event<float> e_changed;

private:
    void OnLoad() override;
    bool DragsAtOnce() const override { return BlocksTouches(); }
    bool PrefersDrag(Vec2 /*direction*/) const override { return BlocksTouches(); }
    void OnDragBegin(const Pointer& pointer) override;
    void OnDrag(const Pointer& pointer) override;
    bool IsSwitch() const { return steps == 2; }
    /// How far along the handle's way these pixels lie, from 0 at its left end to 1 at its right.
    float ShareAt(Vec2 pixels) const;

    float value = 0.0f;
    int steps = 0;
    Ref<Widget> fill;
    Ref<Widget> handle;
};

class SliderTweens : public TweensOf<Slider> {
public:
    using TweensOf::TweensOf;

    Tween Value(float to, Seconds duration) const;
};

}  // namespace tolvane::engine
