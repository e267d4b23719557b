/*
 * Translates SDL events into pushes on Input, with mouse and touch positions turned into the
 * game's pixels on the way. The mouse buttons act as fingers 0 and 1 and real touches are numbered
 * from 2, so the two never clash. What is down is remembered here, so that a move or a release
 * goes to the number that its press was given. Keys and text need no such record and pass straight
 * through.
 */
#include "engine/host/InputFeed.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace tolvane::engine {
namespace {

constexpr int kLeftButtonFinger = 0;
constexpr int kRightButtonFinger = 1;
constexpr int kFirstRealFinger = 2;

/// By place on the keyboard, so that WASD is the same four keys in every layout.
constexpr std::pair<SDL_Scancode, Key> kKeys[] = {
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_W, Key::W},
    {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_S, Key::S},
    {SDL_SCANCODE_D, Key::D},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
};

// SDL repeats a held key as further presses, and these are pushed too, which is how Input comes to
// list repeats. Keys that are not in the table are ignored.
void HandleKey(const SDL_KeyboardEvent& event) {
    for (const auto& [code, key] : kKeys) {
        if (code == event.keysym.scancode) {
            Input::PushKey(key, event.state == SDL_PRESSED);
        }
    }
}

}  // namespace

void InputFeed::Handle(const SDL_Event& event, const Viewport& viewport) {
    const auto onScreen = [&](int x, int y) {
        return viewport.ToScreen({static_cast<float>(x), static_cast<float>(y)});
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN,
                         onScreen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION: HandleMotion(onScreen(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEWHEEL:
            Input::PushWheel(event.wheel.preciseY, onScreen(event.wheel.mouseX, event.wheel.mouseY));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleTouch(event, viewport); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(event.key); break;
        case SDL_TEXTINPUT: Input::PushText(event.text.text); break;
        default: break;
    }
}

// Once the records are empty, a late release or move of something that was held finds no match and
// is dropped.
void InputFeed::ReleaseAll() {
    buttons.clear();
    fingers.clear();
    Input::PushReleaseAll();
}

void InputFeed::HandleButton(int button, bool down, Vec2 position) {
    if (button != SDL_BUTTON_LEFT && button != SDL_BUTTON_RIGHT) {
        return;
    }
    const int finger = button == SDL_BUTTON_LEFT ? kLeftButtonFinger : kRightButtonFinger;
    // A press of a button that still counts as held lifts it first, so no finger comes down twice.
    // The lift happens where the finger was last known to be, not where the event says.
    if (const auto held = std::ranges::find(buttons, finger, &HeldButton::finger); held != buttons.end()) {
        Input::PushTouchUp(finger, held->position);
        buttons.erase(held);
    }
    if (down) {
        buttons.push_back({finger, position});
        Input::PushTouchDown(finger, position);
    }
}

void InputFeed::HandleMotion(Vec2 position) {
    // The last entry is the button that came down last. When it is released, the one before it
    // follows the mouse again.
    if (!buttons.empty()) {
        buttons.back().position = position;
        Input::PushTouchMove(buttons.back().finger, position);
    }
}

void InputFeed::HandleTouch(const SDL_Event& event, const Viewport& viewport) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    if (touch.windowID == 0) {
        return;  // A touchpad, which moves the mouse.
    }
    // SDL gives a touch as a share of the window, from 0 to 1, so 0.5 across a window of 400
    // points is point 200.
    const Vec2 position =
        viewport.ToScreen({touch.x * viewport.points.width, touch.y * viewport.points.height});
    // Two touch screens may use the same finger number, so it takes both to tell fingers apart.
    const std::pair key(touch.touchId, touch.fingerId);
    const auto known = fingers.find(key);
    // Only a press can introduce a finger; moves and releases of unknown ones are ignored.
    if (known == fingers.end()) {
        if (event.type == SDL_FINGERDOWN) {
            Input::PushTouchDown(fingers.emplace(key, FreeFinger()).first->second, position);
        }
    } else if (event.type == SDL_FINGERUP) {
        Input::PushTouchUp(known->second, position);
        fingers.erase(known);
    } else {
        Input::PushTouchMove(known->second, position);
    }
}

// Finds the lowest number not in use, so numbers stay small: with 2 and 3 down, lifting 2 gives
// the next finger 2 again.
int InputFeed::FreeFinger() const {
    int finger = kFirstRealFinger;
    while (std::ranges::any_of(fingers, [&](const auto& taken) { return taken.second == finger; })) {
        ++finger;
    }
    return finger;
}

}  // namespace tolvane::engine
