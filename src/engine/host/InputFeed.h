#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "engine/base/List.h"
#include "engine/host/Viewport.h"

union SDL_Event;

namespace tolvane::engine {

/// Turns the desktop's events into Input's. The left button is the first finger and the right button a
/// second. While both are held the mouse moves the one that came down last, so the other can rest on the
/// joystick.
class InputFeed {
public:
    void Handle(const SDL_Event& event, const Viewport& viewport);
    /// For when the window will not hear of the releases.
    void ReleaseAll();

private:
    struct HeldButton {
        int finger;
        Vec2 position;
    };

    void HandleButton(int button, bool down, Vec2 position);
    void HandleMotion(Vec2 position);
    void HandleTouch(const SDL_Event& event, const Viewport& viewport);
    int FreeFinger() const;

    List<HeldButton> buttons;                                      ///< In the order they came down.
    std::map<std::pair<std::int64_t, std::int64_t>, int> fingers;  ///< By touch screen and its own number.
};

}  // namespace tolvane::engine
