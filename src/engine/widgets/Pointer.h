#pragma once

#include "engine/base/Vec2.h"

namespace tolvane::engine {

/// A finger on a widget, in pixels from the bottom left.
struct Pointer {
    int finger = 0;
    Vec2 position;
    Vec2 delta;  ///< Since the last frame.
    Vec2 pressPosition;
};

/// A component that implements one of these hears of touches on its entity's widget, and on any widget under
/// it that has no handler of that kind. A TapHandler also hears of taps on its entity's collider.
class TapHandler {
public:
    /// The finger came down and went up on it, with no drag in between.
    virtual void OnTap(const Pointer& pointer) = 0;
    /// True while a lift of the finger would be a tap.
    virtual void OnPressed(bool /*pressed*/) {}

protected:
    ~TapHandler() = default;
};

/// A drag that has begun is always ended, even if its handler was hidden meanwhile.
class DragHandler {
public:
    virtual void OnDragBegin(const Pointer& /*pointer*/) {}
    /// For each frame in which the finger moves, from the frame of OnDragBegin on.
    virtual void OnDrag(const Pointer& /*pointer*/) {}
    virtual void OnDragEnd(const Pointer& /*pointer*/) {}

    /// False offers a drag that sets out in this direction to the handlers above first.
    virtual bool PrefersDrag(Vec2 /*direction*/) const { return true; }
    /// True begins the drag as the finger comes down, before it has moved.
    virtual bool DragsAtOnce() const { return false; }
    /// For one that drags at once: true lets a finger that lifts without moving tap a collider behind it.
    virtual bool IsSeeThrough() const { return false; }

protected:
    ~DragHandler() = default;
};

class WheelHandler {
public:
    /// Answers whether it had a use for the turn.
    virtual bool OnWheel(float notches) = 0;

protected:
    ~WheelHandler() = default;
};

}  // namespace tolvane::engine
