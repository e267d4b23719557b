#pragma once

#include "engine/input/Input.h"
#include "engine/widgets/Pointer.h"
#include "engine/widgets/Widget.h"

namespace tolvane::engine {

/// Turns each finger's touches into taps and drags for the handlers under it.
class TouchRouter {
public:
    void Route(const Touch& touch);
    void RouteWheel(float notches, Vec2 position) const;
    /// Whether the finger was on a widget when it was lifted in this frame.
    bool WasLiftedFromWidget(int finger) const { return liftedFromWidgets.Contains(finger); }
    void BeginFrame() { liftedFromWidgets.clear(); }

private:
    struct Finger {
        Pointer pointer;
        Ref<Entity> touched;
        Ref<Entity> tapTarget;  ///< None once the touch can no longer be a tap.
        Ref<Entity> dragTarget;
        Ref<Entity> tapBehind;  ///< Behind a see-through drag target, until the finger moves.
        bool onCollider = false;
        bool setOut = false;  ///< It has moved far enough to be a drag.
    };

    static void Press(Finger& finger);
    static void Move(Finger& finger);
    static void BeginDrag(Finger& finger, Ref<Entity> target);
    void Lift(const Finger& finger);

    List<Finger> fingers;
    List<int> liftedFromWidgets;
};

}  // namespace tolvane::engine
