/*
 * Follows each finger from press to lift and decides between tap and drag. A press picks the tap
 * target and may begin a drag at once; a move beyond the slack looks for a drag handler, and
 * beginning a drag gives up the tap; a lift sends what is due and forgets the finger. Handlers are
 * sought upward from the widget that was hit, or from a collider in the world if there was none.
 */
#include "engine/widgets/TouchRouter.h"

#include "engine/models/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Interface.h"

namespace tolvane::engine {

namespace {

/// How far a finger may wander and still tap, as a share of the screen's width.
constexpr float kTapSlack = 0.014f;
constexpr float kTapReach = 1000.0f;
constexpr float kPinchPixelsPerNotch = 60.0f;

/// The nearest entity from `start` upward with a running `Handler` that `fits`.
template <class Handler, class Fits = bool (*)(Handler&)>
Ref<Entity> FindHandler(
    Ref<Entity> start, Fits fits = [](Handler&) { return true; }) {
    for (Transform* at = start ? start->transform : nullptr; at; at = at->Parent()) {
        for (const auto& component : at->entity->Components()) {
            auto* handler = dynamic_cast<Handler*>(component.get());
            if (handler && component->IsRunning() && fits(*handler)) {
                return at->entity;
            }
        }
    }
    return nullptr;
}

template <class Handler, class Argument>
void Notify(Ref<Entity> target, void (Handler::*method)(Argument), std::type_identity_t<Argument> argument) {
    // The target and the count are tested again in each round, since a handler may change the
    // components or do away with the target.
    for (int i = 0; target && i < target->Components().Count(); ++i) {
        Component& component = *target->Components()[i];
        // Asks for less than FindHandler, which wants a running component, so that a handler
        // hidden during a drag still hears of its end.
        if (auto* handler = dynamic_cast<Handler*>(&component); handler && component.IsEnabled()) {
            Faults::Guard(component.Id(), [&] { (handler->*method)(argument); });
        }
    }
}

Ref<Entity> WidgetEntityAt(Vec2 position) {
    const Ref<Widget> widget = Interface::WidgetAt(position);
    return widget ? widget->entity : nullptr;
}

Ref<Entity> ColliderEntityAt(Vec2 position) {
    const Ref<Camera> camera = Camera::Shown();
    const auto hit = camera ? Physics::Raycast(camera->ScreenRay(position), kTapReach) : std::nullopt;
    return hit ? hit->collider->entity : nullptr;
}

}  // namespace

void TouchRouter::Route(const Touch& touch) {
    if (touch.finger >= Input::kPinchFinger) {
        return;
    }
    if (touch.phase == TouchPhase::Began) {
        const Pointer pointer{
            .finger = touch.finger, .position = touch.position, .pressPosition = touch.position};
        Press(fingers.emplace_back(Finger{pointer}));
        return;
    }
    const auto finger =
        std::ranges::find(fingers, touch.finger, [](const Finger& f) { return f.pointer.finger; });
    // A finger whose press did not come through here has no entry, and the rest of its touch is
    // ignored.
    if (finger == fingers.end()) {
        return;
    }
    finger->pointer.position = touch.position;
    finger->pointer.delta = touch.delta;
    if (touch.phase == TouchPhase::Moved) {
        Move(*finger);
    } else if (touch.phase == TouchPhase::Ended) {
        Lift(*finger);
        fingers.erase(finger);
    }
}

void TouchRouter::Press(Finger& finger) {
    finger.touched = WidgetEntityAt(finger.pointer.position);
    finger.onCollider = !finger.touched;
    // The world is asked only if no widget takes the touch, so widgets shield the colliders behind
    // them.
    finger.tapTarget = FindHandler<TapHandler>(finger.onCollider ? ColliderEntityAt(finger.pointer.position)
                                                                 : finger.touched);
    Notify(finger.tapTarget, &TapHandler::OnPressed, true);

    const Ref<Entity> eager =
        FindHandler<DragHandler>(finger.touched, [](DragHandler& handler) { return handler.DragsAtOnce(); });
    // A tap target below the eager handler, such as a button on a panel that drags at once, keeps
    // its press. Otherwise the drag begins now and takes the press back.
    if (eager && !(finger.tapTarget && finger.tapTarget->transform->IsUnder(eager->transform))) {
        BeginDrag(finger, eager);
        if (FindHandler<DragHandler>(eager, [](DragHandler& handler) { return handler.IsSeeThrough(); })) {
            // Kept apart from tapTarget, which BeginDrag has just cleared, so a finger that stays
            // within the slack can still tap the collider.
            finger.tapBehind = FindHandler<TapHandler>(ColliderEntityAt(finger.pointer.position));
        }
    }
}

void TouchRouter::Move(Finger& finger) {
    const Vec2 way = finger.pointer.position - finger.pointer.pressPosition;
    // On a screen 1000 pixels wide the slack is 14 pixels, so a way of (10, 10), about 14.1 long,
    // counts as moved.
    const bool moved = way.Length() > kTapSlack * Screen::Width();
    if (moved) {
        finger.tapBehind = nullptr;
    }
    if (moved && !finger.setOut) {
        // Set even if no handler is found: the choice is made once for each touch, by the
        // direction in which it first left the slack.
        finger.setOut = true;
        const Ref<Entity> keen = FindHandler<DragHandler>(
            finger.touched, [way](DragHandler& handler) { return handler.PrefersDrag(way); });
        // The nearest handler that prefers this direction wins, then the nearest of any kind. With
        // neither, a touch on a widget can still become a tap, while one on a collider loses its
        // tap and drags nothing.
        if (const Ref<Entity> target = keen ? keen : FindHandler<DragHandler>(finger.touched);
            target || finger.onCollider) {
            BeginDrag(finger, target);
        }
    }
    Notify(finger.dragTarget, &DragHandler::OnDrag, finger.pointer);
}

void TouchRouter::BeginDrag(Finger& finger, Ref<Entity> target) {
    // Clearing the tap target here means that the press is taken back once and that Lift sends
    // neither a release nor a tap.
    Notify(std::exchange(finger.tapTarget, nullptr), &TapHandler::OnPressed, false);
    finger.setOut = true;
    finger.dragTarget = target;
    Notify(target, &DragHandler::OnDragBegin, finger.pointer);
}

void TouchRouter::Lift(const Finger& finger) {
    const Ref<Entity> under = WidgetEntityAt(finger.pointer.position);
    if (under) {
        // Noted before any handler runs, as a tap may remove the widget.
        liftedFromWidgets.push_back(finger.pointer.finger);
    }
    Notify(finger.tapTarget, &TapHandler::OnPressed, false);
    // On widgets the lift must lead to the same tap target as the press. A collider needs no
    // second look, since a move beyond the slack has already cleared its target.
    if (finger.onCollider || FindHandler<TapHandler>(under) == finger.tapTarget) {
        Notify(finger.tapTarget, &TapHandler::OnTap, finger.pointer);
    }
    Notify(finger.tapBehind, &TapHandler::OnTap, finger.pointer);
    Notify(finger.dragTarget, &DragHandler::OnDragEnd, finger.pointer);
}

void TouchRouter::RouteWheel(float notches, Vec2 position) const {
    if (const Ref<Entity> under = WidgetEntityAt(position)) {
        // The search itself delivers the turn: it calls OnWheel on one handler after another going
        // up, until one answers true. The entity found is of no use here.
        FindHandler<WheelHandler>(under,
                                  [notches](WheelHandler& handler) { return handler.OnWheel(notches); });
    } else if (Input::Touches().empty()) {
        // Away from widgets and with no finger down, the wheel acts as a pinch: 2 notches make 120
        // pixels.
        Input::PushPinch(position, notches * kPinchPixelsPerNotch);
    }
}

}  // namespace tolvane::engine
