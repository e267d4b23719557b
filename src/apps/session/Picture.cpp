/*
 * Brings the renderer to the platform's current quality level before handing it out.
 */
#include "apps/session/Picture.h"

#include "engine/platform/Platform.h"

namespace tolvane {

Picture::Picture() {}

engine::Renderer& Picture::AtChosenQuality() {
    renderer.SetQuality(engine::Platform::QualityLevel());
    return renderer;
}

}  // namespace tolvane
