/*
 * Draws the world and its interface together, taking up the platform's quality level before each
 * picture.
 */
#include "apps/session/GameView.h"

#include "engine/platform/Platform.h"

namespace tolvane {

GameView::GameView() {
    renderer.SetOverlay(&interface);
}

engine::Renderer& GameView::AtChosenQuality() {
    renderer.SetQuality(engine::Platform::QualityLevel());
    return renderer;
}

}  // namespace tolvane
