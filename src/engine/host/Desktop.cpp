/*
 * Runs the game in a desktop window. Each pass of the loop waits for its frame time, handles the
 * window's events, decides whether the game is paused, and then steps and draws it. Window events
 * set flags for focus, visibility and a stale picture, and the loop acts on them. It ends when the
 * window is closed or a signal arrives.
 */
#include "engine/host/Desktop.h"

#include <atomic>
#include <csignal>

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/flow/Clock.h"
#include "engine/host/FrameLimiter.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Screen.h"

namespace tolvane::engine {
namespace {

/// How often a paused game looks for a reason to wake up.
constexpr int kPausedChecksPerSecond = 20;

// The signal handler does nothing but set this. Run looks at it between frames, so the frame under
// way is finished first.
std::atomic<bool> signalled = false;

void OpenInBrowser(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Report("cannot open ", address, " in a browser: ", SDL_GetError());
    }
}

/// Outside a text field an input method must not swallow the keys that walk.
void FollowTextInput() {
    if (Input::WantsText() != static_cast<bool>(SDL_IsTextInputActive())) {
        Input::WantsText() ? SDL_StartTextInput() : SDL_StopTextInput();
    }
}

}  // namespace

Desktop::Desktop(DesktopWindow& window, Platform& platform)
    : window(window), viewport(window.CurrentViewport()), rumble(platform) {
    platform.e_openLink.Subscribe(this, &OpenInBrowser);
    signalled = false;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        std::signal(signal, [](int) { signalled = true; });
    }
    // Gives Screen its size before the first step, and has a first picture drawn even if the game
    // starts out paused.
    FitScreen();
}

void Desktop::Run(const std::function<void(PixelSize)>& draw) {
    Runtime& runtime = Runtime::Current();
    FrameLimiter limiter;
    while (!closing && !signalled) {
        const float elapsed =
            limiter.Wait(runtime.IsAppPaused() ? kPausedChecksPerSecond : Clock::TargetFrameRate());
        HandleEvents();
        // Asked in every pass as well as after window events, so that a change in RunsInBackground
        // counts without an event.
        FollowPause();
        if (!runtime.IsAppPaused()) {
            runtime.Step(elapsed);
            FollowTextInput();
        }
        // A paused game is drawn once after its window was exposed or resized, and then not again.
        // While minimised, the flag is left set, so the picture is drawn on return.
        if (!minimised && (std::exchange(exposed, false) || !runtime.IsAppPaused())) {
            draw(viewport.picture);
            window.Present(viewport);
        }
    }
}

void Desktop::HandleEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) {
            closing = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(event.window.event);
        } else if (!Runtime::Current().IsAppPaused()) {
            input.Handle(event, viewport);
        }
    }
}

void Desktop::HandleWindowEvent(int event) {
    switch (event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused = false;
            // The key releases may go to another window or arrive during the pause, when input is
            // dropped, so held keys would otherwise stay down.
            input.ReleaseAll();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised = true;
            input.ReleaseAll();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimised = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED: FitScreen(); break;
        default: break;
    }
    // Done for each event, so that input later in the same batch is already judged by the new
    // state.
    FollowPause();
}

void Desktop::FollowPause() const {
    // A window that is visible but has lost the focus pauses too, unless the platform runs in the
    // background.
    Runtime::Current().SetAppPaused((minimised || !focused) && !Platform::RunsInBackground());
}

void Desktop::FitScreen() {
    viewport = window.CurrentViewport();
    Screen::SetSize(
        {static_cast<float>(viewport.picture.width), static_cast<float>(viewport.picture.height)});
    exposed = true;
}

}  // namespace tolvane::engine
