#pragma once

#include <functional>

#include "engine/host/DesktopWindow.h"
#include "engine/host/InputFeed.h"
#include "engine/host/Rumble.h"

namespace tolvane::engine {

/// Runs the current runtime in a window, in real time. Minimising the window or taking its focus pauses the
/// app, unless the game has asked to keep running; no frames are stepped while it is paused.
class Desktop final : public Object {
public:
    /// From here on SIGINT, SIGTERM and SIGHUP close the game as its window's button does.
    Desktop(DesktopWindow& window, Platform& platform);

    /// Returns when the game is to close. `draw` draws the scene into the window at the size it is given.
    void Run(const std::function<void(PixelSize)>& draw);

private:
    void HandleEvents();
    void HandleWindowEvent(int event);
    void FollowPause() const;
    void FitScreen();

    DesktopWindow& window;
    Viewport viewport;
    InputFeed input;
    Rumble rumble;
    bool focused = true;  ///< Without a window manager nothing ever says so.
    bool minimised = false;
    bool exposed = false;  ///< The desktop has lost the picture.
    bool closing = false;
};

}  // namespace tolvane::engine
