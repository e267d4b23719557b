#pragma once

#include "engine/widgets/Pointer.h"
#include "engine/widgets/WidgetPart.h"

namespace tolvane::engine {

class ScrollViewTweens;

/// A window onto a longer child. A flick carries on and slows down, and the ends give and spring back. It
/// runs on real time, so it works while the game is paused.
class ScrollView : public WidgetPart, public DragHandler, public WheelHandler {
public:
    using Tweens = ScrollViewTweens;

    explicit ScrollView(Orientation orientation = Orientation::Vertical) : orientation(orientation) {}

    void Describe(Fields& fields) override;

    /// From 0 at the left or bottom end to 1 at the right or top.
    float Position() const;
    void SetPosition(float position);
    Ref<Widget> GetContent() const { return content; }

    void Arrange() override { ShowBar(); }
    bool ClipsChildren() const override { return true; }
    bool BlocksTouches() const override { return true; }

    Event<float> e_scrolled;  ///< With the new position.

protected:
    void OnLoad() override;
    void OnDragEnd(const Pointer& pointer) override;
    bool OnWheel(float notches) override;

    float ViewLength() const { return Along(widget->Size(), orientation); }
    /// Eases to an offset.
    void GlideTo(float goal);

    Orientation orientation;
    Ref<Widget> content;
    float offset = 0.0f;    ///< How much of the content's start has left the view, in its units.
    float velocity = 0.0f;  ///< Of the offset, per second.

private:
    void Update() override;
    bool PrefersDrag(Vec2 direction) const override;
    void OnDragBegin(const Pointer& pointer) override;
    void OnDrag(const Pointer& pointer) override;

    float Range() const { return std::max(Along(content->Size(), orientation) - ViewLength(), 0.0f); }
    float Overshoot() const { return offset - std::clamp(offset, 0.0f, Range()); }
    void Coast(float seconds);
    void SetOffset(float value);
    void ShowBar();

    Ref<Widget> bar;  ///< Shows, within its parent, which part is in view.
    std::optional<float> glideGoal;
    std::optional<int> finger;
    float draggedThisFrame = 0.0f;
};

class ScrollViewTweens : public TweensOf<ScrollView> {
public:
    using TweensOf::TweensOf;

    Tween Position(float to, Seconds duration) const;
};

}  // namespace tolvane::engine
