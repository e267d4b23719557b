#include "engine/widgets/controls/ScrollView.h"

namespace tolvane::engine {

namespace {

const RegisterComponents<ScrollView> registered;

// Rates are per second: each is how quickly a difference dies away.
constexpr float kCoastFriction = 2.5f;
constexpr float kOvershootFriction = 30.0f;
constexpr float kGlideRate = 14.0f;
constexpr float kVelocityRate = 25.0f;
/// The share of a finger's movement that the content follows beyond its end.
constexpr float kGive = 0.35f;
/// Units a second, and units, below which it comes to rest.
constexpr float kLeastSpeed = 10.0f;
constexpr float kLeastDistance = 0.25f;
constexpr float kViewsPerNotch = 0.15f;

/// The share of a difference that is left after this time.
float Decay(float rate, float seconds) {
    return std::exp(-rate * seconds);
}

}  // namespace

void ScrollView::Describe(Fields& fields) {
    fields.Required("content", content);
    fields.Optional("orientation", orientation);
    fields.Optional("bar", bar);
}

void ScrollView::OnLoad() {
    WidgetPart::OnLoad();
    const bool vertical = orientation == Orientation::Vertical;
    const Anchors startEdge = vertical ? Anchors{{0, 1}, {1, 1}} : Anchors{{0, 0}, {0, 1}};
    content->SetAnchors(startEdge);
    content->SetPivot(startEdge.Center());
    content->SetOwnSize(WithAlong(content->OwnSize(), Across(orientation), 0.0f));
    content->SetAnchoredPosition({});
}

float ScrollView::Position() const {
    const float share = Range() > 0.0f ? offset / Range() : 0.0f;
    return orientation == Orientation::Vertical ? 1.0f - share : share;
}

void ScrollView::SetPosition(float position) {
    widget->RebuildLayout();
    velocity = 0.0f;
    glideGoal.reset();
    SetOffset(Clamp01(orientation == Orientation::Vertical ? 1.0f - position : position) * Range());
}

void ScrollView::SetOffset(float value) {
    if (std::exchange(offset, value) != value) {
        content->SetAnchoredPosition(WithAlong({-offset, offset}, Across(orientation), 0.0f));
        ShowBar();
        e_scrolled.Raise(Position());
    }
}

void ScrollView::ShowBar() {
    if (!bar) {
        return;
    }
    const float length = std::max(Range() + ViewLength(), kLeastDistance);
    const float start = Clamp01(offset / length);
    const float end = Range() > 0.0f ? Clamp01((offset + ViewLength()) / length) : start;
    bar->StretchTo(orientation == Orientation::Vertical ? Anchors{{0, 1 - end}, {1, 1 - start}}
                                                        : Anchors{{start, 0}, {end, 1}});
}

void ScrollView::GlideTo(float goal) {
    velocity = 0.0f;
    glideGoal = std::clamp(goal, 0.0f, Range());
}

bool ScrollView::PrefersDrag(Vec2 direction) const {
    return std::abs(Along(direction, orientation)) >= std::abs(Along(direction, Across(orientation)));
}

void ScrollView::OnDragBegin(const Pointer& pointer) {
    finger = pointer.finger;
    velocity = 0.0f;
    glideGoal.reset();
}

void ScrollView::OnDrag(const Pointer& pointer) {
    const float pixelsPerUnit = transform->WorldScale().x;
    if (finger == pointer.finger && pixelsPerUnit > kShortestVector) {
        const float moved = Along({-pointer.delta.x, pointer.delta.y}, orientation) / pixelsPerUnit;
        const float free =
            std::clamp(offset + moved, std::min(offset, 0.0f), std::max(offset, Range())) - offset;
        draggedThisFrame += moved;
        SetOffset(offset + free + (moved - free) * kGive);
    }
}

void ScrollView::OnDragEnd(const Pointer& pointer) {
    if (finger == pointer.finger) {
        finger.reset();
    }
}

bool ScrollView::OnWheel(float notches) {
    GlideTo(glideGoal.value_or(offset) - notches * kViewsPerNotch * ViewLength());
    return Range() > 0.0f;
}

void ScrollView::Update() {
    const float seconds = Clock::RealDelta();
    const float dragged = std::exchange(draggedThisFrame, 0.0f);
    if (seconds <= 0.0f) {
        return;
    }
    if (finger) {
        velocity = Lerp(dragged / seconds, velocity, Decay(kVelocityRate, seconds));
    } else if (velocity != 0.0f) {
        Coast(seconds);
    } else if (glideGoal || Overshoot() != 0.0f) {
        const float goal = std::clamp(glideGoal.value_or(offset), 0.0f, Range());
        const float left = (offset - goal) * Decay(kGlideRate, seconds);
        const bool arrived = std::abs(left) < kLeastDistance;
        glideGoal = arrived ? std::nullopt : glideGoal;
        SetOffset(arrived ? goal : goal + left);
    }
}

void ScrollView::Coast(float seconds) {
    velocity *= Decay(Overshoot() != 0.0f ? kOvershootFriction : kCoastFriction, seconds);
    velocity = std::abs(velocity) < kLeastSpeed ? 0.0f : velocity;
    SetOffset(offset + velocity * seconds);
}

Tween ScrollViewTweens::Position(float to, Seconds duration) const {
    return Property(&ScrollView::Position, &ScrollView::SetPosition, to, duration);
}

}  // namespace tolvane::engine
