#pragma once

#include "engine/render/Renderer.h"
#include "engine/widgets/paint/InterfacePainter.h"

namespace tolvane {

/// The whole of what the player sees: the world, and the interface over it. It needs a current graphics
/// context and a runtime for as long as it lives.
class GameView {
public:
    GameView();

    /// Into the window.
    void Draw(engine::PixelSize size) { AtChosenQuality().Draw(size); }
    void Draw(const engine::RenderTarget& target) { AtChosenQuality().Draw(target); }
    engine::Bitmap Capture(engine::PixelSize size) { return AtChosenQuality().Capture(size); }
    engine::DrawStats Stats() const { return renderer.Stats(); }

private:
    engine::Renderer& AtChosenQuality();

    engine::Renderer renderer;
    engine::InterfacePainter interface;
};

}  // namespace tolvane
