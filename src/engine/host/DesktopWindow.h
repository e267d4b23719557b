#pragma once

#include <optional>
#include <string>

#include "engine/host/Viewport.h"

struct SDL_Window;

namespace tolvane::engine {

class RenderTarget;

/// A resizable window with an OpenGL ES 3 context, which is current for as long as the window lives.
class DesktopWindow {
public:
    /// With no size it is a portrait that fits the display. Throws, with a line fit for the player, when
    /// there is no display or no driver.
    DesktopWindow(const std::string& title, std::optional<PixelSize> size);
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;
    ~DesktopWindow();

    void SetIcon(Bitmap icon);
    Viewport CurrentViewport() const;
    /// Shows the picture that has been drawn into the window's bottom left corner.
    void Present(const Viewport& viewport);

private:
    void Open(const std::string& title, std::optional<PixelSize> size);
    void Close();
    void MoveToMiddle(const Viewport& viewport);

    SDL_Window* window = nullptr;
    void* context = nullptr;
    std::unique_ptr<RenderTarget> spare;  ///< Holds the picture while it is moved.
};

}  // namespace tolvane::engine
