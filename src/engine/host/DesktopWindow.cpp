/*
 * Opens an SDL window with an OpenGL ES 3 context and puts finished frames on the screen. The
 * constructor starts video, then opens the window and its context; a failure on the way is undone
 * before it reaches the caller. A frame is drawn into the window's bottom left corner, and Present
 * moves it to the middle, when the window is wider than the picture, before it swaps the buffers.
 * The spare target lives in the context, so Close lets go of it first.
 */
#include "engine/host/DesktopWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/base/Strings.h"
#include "engine/render/gpu/RenderTarget.h"

namespace tolvane::engine {
namespace {

// In points, and of the same 9 to 16 shape as a new window.
constexpr PixelSize kSmallestWindow{180, 320};
constexpr int kColorBits = 8;
constexpr Color kMarginColor{0.05f, 0.07f, 0.13f, 1.0f};

bool IsSet(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
}

void StartVideo() {
    // Hints count only if they are set before video starts. This one keeps SDL from taking SIGINT
    // and SIGTERM for itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The mouse and the touch screen are each read for themselves; one posing as the other would tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL otherwise asks an X11 window manager to stop compositing while the window is open.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Left to itself SDL falls back on a driver that shows nothing, and the game would run unseen.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, IsSet("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(Concat("there is no display to open a window on (", SDL_GetError(), ")"));
    }
}

// SDL reads these when it creates the window, so they have to be set before that. The window
// itself asks for no depth buffer.
void AskForContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel :
         {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_ALPHA_SIZE}) {
        SDL_GL_SetAttribute(channel, kColorBits);
    }
}

PixelSize FittingSize() {
    // Stays as it is, and serves as the guess, if SDL cannot tell the display's bounds.
    SDL_Rect room{0, 0, 1920, 1080};
    SDL_GetDisplayUsableBounds(0, &room);
    return Viewport::WindowSizeFor({room.w, room.h});
}

}  // namespace

DesktopWindow::DesktopWindow(const std::string& title, std::optional<PixelSize> size) {
    StartVideo();
    // A constructor that throws never reaches its destructor, so what Open left behind is closed
    // here. StartVideo stays outside, since it leaves nothing to close when it fails.
    try {
        Open(title, size);
    } catch (...) {
        Close();
        throw;
    }
}

DesktopWindow::~DesktopWindow() {
    Close();
}

void DesktopWindow::Open(const std::string& title, std::optional<PixelSize> size) {
    AskForContext();
    const auto [width, height] = size ? *size : FittingSize();
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // A missing window leaves the context null too, so one test catches both failures.
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        throw std::runtime_error(
            Concat("the game needs OpenGL ES 3.0, which is not available (", SDL_GetError(), ")"));
    }
    SDL_SetWindowMinimumSize(window, kSmallestWindow.width, kSmallestWindow.height);
    // Makes the swap wait for the display's refresh. A driver may refuse, and the game then runs
    // without it.
    SDL_GL_SetSwapInterval(1);
}

void DesktopWindow::Close() {
    // The order matters: the target's graphics objects need the context, and the context needs the
    // window. Each may be missing when Open failed halfway.
    spare.reset();
    if (context) {
        SDL_GL_DeleteContext(context);
    }
    if (window) {
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::SetIcon(Bitmap icon) {
    // The surface only borrows the icon's bytes, while the window takes a copy, so both can go
    // when this returns.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.bytes.data(), icon.size.width, icon.size.height, Bitmap::kPixelBytes * kColorBits,
        icon.size.width * Bitmap::kPixelBytes, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

Viewport DesktopWindow::CurrentViewport() const {
    PixelSize points;
    PixelSize pixels;
    SDL_GetWindowSize(window, &points.width, &points.height);
    SDL_GL_GetDrawableSize(window, &pixels.width, &pixels.height);
    return {points, pixels};
}

void DesktopWindow::Present(const Viewport& viewport) {
    if (viewport.picture != viewport.pixels) {
        MoveToMiddle(viewport);
    }
    SDL_GL_SwapWindow(window);
}

// A blit whose source and target overlap in one framebuffer has no defined result, so the picture
// goes out to the spare and back. In a window of 1000 by 1000 pixels the picture is 750 wide and
// the margin 125, so columns 0 to 749 end up at 125 to 874.
void DesktopWindow::MoveToMiddle(const Viewport& viewport) {
    const auto [width, height] = viewport.picture;
    // Made anew only when the picture's size changes, not for every frame.
    if (!spare || spare->Size() != viewport.picture) {
        spare = std::make_unique<RenderTarget>(viewport.picture, RenderTarget::Kind::color);
    }
    spare->Use();
    // A scissor left on by the drawing would clip both blits and the clear.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);

    // Now the other way round: the spare is the source and the window the target.
    spare->Use();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glClearColor(kMarginColor.r, kMarginColor.g, kMarginColor.b, kMarginColor.a);
    // Fills the whole window, old picture included, so it must wait until the picture is in the
    // spare.
    glClear(GL_COLOR_BUFFER_BIT);
    glBlitFramebuffer(0, 0, width, height, viewport.margin, 0, viewport.margin + width, height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace tolvane::engine
