#pragma once

#include <string>
#include <string_view>

#include "engine/base/List.h"
#include "engine/base/Vec2.h"

namespace tolvane::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// One finger in one frame, in pixels from the bottom left of the screen.
struct Touch {
    int finger = 0;  ///< The same from Began to Ended.
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 delta;  ///< Since the last frame. Zero unless the phase is Moved.
};

enum class Key { Left, Right, Up, Down, W, A, S, D, Backspace, Delete, Home, End, Enter, Escape };

/// What the player does, a frame at a time. The host or a playtest pushes events whenever they come, and the
/// game sees them from the next BeginFrame on. A finger has one phase a frame, so a tap quicker than a frame
/// is spread over two and never lost.
class Input {
public:
    /// The fingers of PushPinch; real ones are numbered from 0 and stay below these.
    static constexpr int kPinchFinger = 1000;

    /// In the order in which the fingers came down.
    static const List<Touch>& Touches();
    static bool IsHeld(Key key);
    /// The keys that went down or repeated this frame, in order.
    static const List<Key>& PressedKeys();
    /// Where the held WASD and arrow keys point; of length 1, or zero.
    static Vec2 KeyDirection();
    /// This frame's typing, as UTF-8.
    static const std::string& TypedText();
    /// Notches turned this frame; positive is away from the player.
    static float Wheel();
    static Vec2 WheelPosition();

    /// True while a text field has the keyboard, so that the host can show an on-screen one.
    static bool WantsText();
    static void SetWantsText(bool wanted);

    static void PushTouchDown(int finger, Vec2 position);
    /// Ignored, like PushTouchUp, for a finger that is not down.
    static void PushTouchMove(int finger, Vec2 position);
    static void PushTouchUp(int finger, Vec2 position);
    static void PushKey(Key key, bool down);
    static void PushText(std::string_view text);
    /// The interface scrolls the list under `position`, and turns the wheel into a pinch where there is none.
    static void PushWheel(float notches, Vec2 position);
    /// Two fingers that come down about `center`, part by `pixels` (or close, if it is negative) and lift.
    static void PushPinch(Vec2 center, float pixels);
    /// Lifts every finger and key, as when the window loses focus.
    static void PushReleaseAll();

    // For the loop.
    static void BeginFrame();
    static void Reset();
};

}  // namespace tolvane::engine
