#pragma once

#include "engine/base/Vec2.h"
#include "engine/render/Bitmap.h"

namespace tolvane::engine {

/// Where in a window the game is shown: all of it, or a portrait strip down the middle of one that is too
/// wide.
struct Viewport {
    /// `points` is the window's size as the desktop counts it, which is less than `pixels` on a dense screen.
    Viewport(PixelSize points, PixelSize pixels);

    /// The size, in points, of a new portrait window on a desktop with this much room.
    static PixelSize WindowSizeFor(PixelSize room);

    /// From points, counted from the window's top left, to the game's pixels, counted from its bottom left.
    Vec2 ToScreen(Vec2 point) const;

    PixelSize points;
    PixelSize pixels;
    PixelSize picture;
    int margin;  ///< Pixels to the left of the picture.
};

}  // namespace tolvane::engine
