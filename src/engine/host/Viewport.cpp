/*
 * Works out which strip of a window holds the picture, how large a new window should be, and where
 * a point of the desktop falls in the picture.
 */
#include "engine/host/Viewport.h"

#include "engine/base/Scalar.h"

namespace tolvane::engine {
namespace {

/// Width over height.
constexpr float kWidestShape = 3.0f / 4.0f;
constexpr float kUsualShape = 9.0f / 16.0f;

constexpr int kUsualHeight = 1280;
constexpr int kRoomForTitleBar = 64;
/// A desktop that does not scale a dense screen would show the usual height too small.
constexpr float kLeastShareOfHeight = 0.8f;

PixelSize AtLeastOne(PixelSize size) {
    return {std::max(size.width, 1), std::max(size.height, 1)};
}

}  // namespace

// The bare names here are the arguments, which may still be zero, so the picture is clamped again.
// A window of 1600 by 1000 pixels gets a picture 750 wide and a margin of 425.
Viewport::Viewport(PixelSize points, PixelSize pixels)
    : points(AtLeastOne(points)),
      pixels(AtLeastOne(pixels)),
      picture(AtLeastOne({std::min(pixels.width, RoundToInt(pixels.height * kWidestShape)), pixels.height})),
      margin((this->pixels.width - picture.width) / 2) {}

PixelSize Viewport::WindowSizeFor(PixelSize room) {
    // On a desktop of 3840 by 2160 this is 1728, which fits under the title bar and across the
    // width, so the window becomes 972 by 1728.
    const int wanted = std::max(kUsualHeight, RoundToInt(room.height * kLeastShareOfHeight));
    const int height =
        std::min({wanted, room.height - kRoomForTitleBar, FloorToInt(room.width / kUsualShape)});
    return AtLeastOne({RoundToInt(height * kUsualShape), height});
}

// With 1600 by 1000 pixels shown as 800 by 500 points, the point (400, 0) becomes (375, 1000), the
// middle of the picture's top edge. Points in the margins fall outside the picture.
Vec2 Viewport::ToScreen(Vec2 point) const {
    return {point.x * pixels.width / points.width - margin,
            pixels.height - point.y * pixels.height / points.height};
}

}  // namespace tolvane::engine
