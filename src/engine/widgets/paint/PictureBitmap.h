#pragma once

#include "engine/render/Renderer.h"
#include "engine/widgets/Picture.h"

namespace tolvane::engine {

/// A picture's premultiplied pixels. A model gets the dark outline that the icons are drawn with.
Bitmap DrawPicture(const Picture& picture, PixelSize size, Renderer& renderer);

}  // namespace tolvane::engine
