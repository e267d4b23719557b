#pragma once

struct SDL_Window;

namespace tolvane::engine {

/// An OpenGL ES 3 context that needs no display, current for as long as it lives. It is for drawing into
/// pictures, and has to outlive everything made on it.
class OffscreenContext {
public:
    /// Throws, with a line fit for the player, when there is no driver for it.
    OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;
    ~OffscreenContext();

private:
    void Close();

    SDL_Window* window = nullptr;
    void* context = nullptr;
};

}  // namespace tolvane::engine
