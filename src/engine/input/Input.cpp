/*
 * Collects events as they are pushed and releases them to the game one frame at a time. Touches
 * are checked against the fingers that are down and then queue in `waiting`, while keys, text and
 * the wheel gather in `next`. BeginFrame applies as much of the queue as the fingers' phases allow
 * and copies `next` to `current`. Touches, keys, typing and the wheel are read from those results,
 * so they hold still until the next BeginFrame.
 */
#include "engine/input/Input.h"

#include <bitset>
#include <span>
#include <vector>

namespace tolvane::engine {

namespace {

// Counts on Escape being the last key in the enum.
constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Escape) + 1;
/// Pixels from the middle of a pinch to each finger when it comes down.
constexpr float kPinchReach = 150.0f;

struct TouchEvent {
    int finger;
    TouchPhase phase;
    Vec2 position;
};

/// Everything but the fingers, which carry over from frame to frame.
struct Controls {
    std::bitset<kKeyCount> held;
    List<Key> pressed;
    std::string text;
    float wheel = 0.0f;
    Vec2 wheelPosition;
};

struct State {
    List<Touch> touches;
    std::vector<TouchEvent> waiting;
    std::vector<TouchEvent> down;  ///< The last event of each finger that is down after all pushes.
    Controls current;
    Controls next;
    bool wantsText = false;
};

State state;

// Null when the finger is not there. The pointer is good only until the list next grows or
// shrinks.
template <class Items>
auto* FindFinger(Items& items, int finger) {
    const auto found = std::ranges::find(items, finger, &Items::value_type::finger);
    return found == items.end() ? nullptr : &*found;
}

/// False when the finger already has another phase this frame.
bool TryApply(const TouchEvent& event) {
    Touch* touch = FindFinger(state.touches, event.finger);
    if (!touch) {
        // This can only be a Began, since pushes drop moves and lifts of fingers that are not
        // down. A new Touch has that phase already.
        state.touches.push_back({.finger = event.finger, .position = event.position});
        return true;
    }
    // Moves within one frame merge: from 10 to 14 and on to 20 gives a single Moved with a delta
    // of 10.
    const bool goesOnMoving = touch->phase == TouchPhase::Moved && event.phase == TouchPhase::Moved;
    if (touch->phase != TouchPhase::Stationary && !goesOnMoving) {
        return false;
    }
    touch->phase = event.phase;
    touch->delta += event.position - touch->position;
    touch->position = event.position;
    return true;
}

void AdvanceTouches() {
    // An ended touch has been seen for one whole frame by now.
    std::erase_if(state.touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }
    std::size_t kept = 0;
    for (const TouchEvent event : state.waiting) {
        // Once one event of a finger has to wait, its later ones wait too, or they would overtake
        // it. For a quick tap, Began is applied now and Ended stays for the next frame. Events
        // that are kept move to the front of the same vector, never past the one being read.
        const auto earlier = std::span(state.waiting).first(kept);
        if (FindFinger(earlier, event.finger) || !TryApply(event)) {
            state.waiting[kept++] = event;
        }
    }
    state.waiting.resize(kept);
}

}  // namespace

const List<Touch>& Input::Touches() {
    return state.touches;
}

bool Input::IsHeld(Key key) {
    return state.current.held[static_cast<std::size_t>(key)];
}

const List<Key>& Input::PressedKeys() {
    return state.current.pressed;
}

Vec2 Input::KeyDirection() {
    // Opposite keys cancel out, and an arrow together with its letter counts once. Right and up
    // give (1, 1), which is then shortened to about (0.71, 0.71).
    const auto push = [](Key arrow, Key letter) { return IsHeld(arrow) || IsHeld(letter) ? 1.0f : 0.0f; };
    return Vec2{push(Key::Right, Key::D) - push(Key::Left, Key::A),
                push(Key::Up, Key::W) - push(Key::Down, Key::S)}
        .Normalized();
}

const std::string& Input::TypedText() {
    return state.current.text;
}

float Input::Wheel() {
    return state.current.wheel;
}

Vec2 Input::WheelPosition() {
    return state.current.wheelPosition;
}

bool Input::WantsText() {
    return state.wantsText;
}

void Input::SetWantsText(bool wanted) {
    state.wantsText = wanted;
}

void Input::PushTouchDown(int finger, Vec2 position) {
    // Ends the touch first if this finger is still down, and does nothing otherwise.
    PushTouchUp(finger, position);
    state.down.push_back({finger, TouchPhase::Began, position});
    state.waiting.push_back(state.down.back());
}

void Input::PushTouchMove(int finger, Vec2 position) {
    TouchEvent* last = FindFinger(state.down, finger);
    // A move that goes nowhere is dropped.
    if (last && last->position != position) {
        *last = {finger, TouchPhase::Moved, position};
        state.waiting.push_back(*last);
    }
}

void Input::PushTouchUp(int finger, Vec2 position) {
    // The last stretch is reported as a move of its own, so that the Ended touch has no delta.
    PushTouchMove(finger, position);
    if (std::erase_if(state.down, [finger](const TouchEvent& event) { return event.finger == finger; }) > 0) {
        state.waiting.push_back({finger, TouchPhase::Ended, position});
    }
}

void Input::PushKey(Key key, bool down) {
    // Held keys carry over from frame to frame. A key pressed and released between two frames is
    // not held in the next one, but is still among its pressed keys.
    state.next.held[static_cast<std::size_t>(key)] = down;
    if (down) {
        state.next.pressed.push_back(key);
    }
}

void Input::PushText(std::string_view text) {
    state.next.text += text;
}

void Input::PushWheel(float notches, Vec2 position) {
    state.next.wheel += notches;
    state.next.wheelPosition = position;
}

void Input::PushPinch(Vec2 center, float pixels) {
    // For 40 pixels each finger goes from 150 to 170 from the middle, so the gap grows from 300 to
    // 340. For -40 they start at 170 and end at 150; closing fingers start further out, and so
    // never meet however far they travel.
    const float from = kPinchReach - std::min(pixels, 0.0f) / 2;
    const float to = from + pixels / 2;
    for (const int side : {0, 1}) {
        const Vec2 outward{side == 0 ? -1.0f : 1.0f, 0.0f};
        PushTouchDown(kPinchFinger + side, center + outward * from);
        PushTouchUp(kPinchFinger + side, center + outward * to);
    }
}

void Input::PushReleaseAll() {
    // Each lift takes its finger off the list, which ends the loop.
    while (!state.down.empty()) {
        PushTouchUp(state.down.back().finger, state.down.back().position);
    }
    state.next.held.reset();
}

void Input::BeginFrame() {
    AdvanceTouches();
    state.current = state.next;
    // What happened once starts over, while `held` stays, because a key remains down until its
    // release is pushed.
    state.next.pressed.clear();
    state.next.text.clear();
    state.next.wheel = 0.0f;
}

void Input::Reset() {
    state = {};
}

}  // namespace tolvane::engine
