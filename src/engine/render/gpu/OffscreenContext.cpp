/*
 * Opens a tiny window on SDL's offscreen video driver and makes an OpenGL ES 3.0 context on it.
 * Each step needs the one before, and a failure in any of them arrives at a single check, which
 * cleans up and throws.
 */
#include "engine/render/gpu/OffscreenContext.h"

#include <stdexcept>

#include <SDL.h>

#include "engine/base/Strings.h"

namespace tolvane::engine {

namespace {
constexpr int kWindowPixels = 16;  ///< Nothing is ever drawn into it.
}

OffscreenContext::OffscreenContext() {
    // The driver is chosen when video starts, so the hint comes first.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        // Attributes count only for windows and contexts made after they are set.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow("", 0, 0, kWindowPixels, kWindowPixels, SDL_WINDOW_OPENGL);
    }
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        // Copied before Close, whose SDL calls could replace the message. Close is called by hand
        // because a constructor that throws gets no destructor call.
        const std::string reason = SDL_GetError();
        Close();
        throw std::runtime_error(Concat("pictures need OpenGL ES 3.0, which is not available: ", reason));
    }
}

OffscreenContext::~OffscreenContext() {
    Close();
}

void OffscreenContext::Close() {
    if (context) {
        SDL_GL_DeleteContext(context);
    }
    if (window) {
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace tolvane::engine
