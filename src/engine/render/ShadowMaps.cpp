/*
 * Keeps the depth of the scenery, as seen from the sun, from one frame to the next. Update first
 * lets Follow fit the sun's view around the ground that the camera shows, redraws the scenery only
 * if that view moved or the scenery changed, and then adds what moves on a copy. Shaders that read
 * the map need SunView as it stands after Update.
 */
#include "engine/render/ShadowMaps.h"

#include <GLES3/gl3.h>

namespace tolvane::engine {

namespace {

constexpr float kFarthestShadow = 130.0f;  ///< From the camera.
constexpr float kLowestReceiver = -2.0f;
constexpr float kHighestReceiver = 6.0f;
constexpr float kMargin = 5.0f;    ///< How far the camera can go before the scenery is drawn again.
constexpr float kSizeStep = 4.0f;  ///< Keeps the size of a texel, and so the shadows' edges, steady.
constexpr float kDepthMargin = 40.0f;

/// The box, in the sun's axes, around the part of the world near the ground that the view shows.
Bounds SeenGround(const View& view, Quat toSunAxes) {
    Bounds seen;
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
        const Ray ray = view.ScreenRay(Scale(corner, view.pixels));
        for (const float height : {kLowestReceiver, kHighestReceiver}) {
            // Divides the height to fall by the fall per unit of length: from 10 down to -2 with a
            // direction of y -0.5 gives 24. A level or rising ray gets a tiny divisor instead and
            // ends at kFarthestShadow, while a start below the height ends at 0.
            const float distance = (ray.origin.y - height) / std::max(-ray.direction.y, kShortestVector);
            seen.Add(toSunAxes * ray.At(std::clamp(distance, 0.0f, kFarthestShadow)));
        }
    }
    return seen;
}

}  // namespace

ShadowMaps::ShadowMaps(int pixels, bool withMoving) : stillMap({pixels, pixels}, RenderTarget::Kind::depth) {
    if (withMoving) {
        wholeMap.emplace(stillMap.Size(), RenderTarget::Kind::depth);
    }
}

void ShadowMaps::Update(const View& view, Vec3 sunlight, SceneryCache& scenery, bool sceneryChanged,
                        const Geometry& moving) {
    const bool moved = Follow(view, sunlight);
    depthShader.Use();
    depthShader.Set("uViewMatrix", sunView.Matrix());
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 2.0f);
    if (moved || sceneryChanged) {
        stillMap.Use();
        glClear(GL_DEPTH_BUFFER_BIT);
        scenery.DrawDepth(Frustum(sunView));
    }
    const RenderTarget& map = wholeMap && !moving.IsEmpty() ? *wholeMap : stillMap;
    if (&map != &stillMap) {
        // What moves must not get into the still map, because later frames use that again as it
        // is.
        stillMap.CopyTo(&map);
        map.Use();
        moving.DrawOthers();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    map.Texture().Bind(kShadowUnit);
}

bool ShadowMaps::Follow(const View& view, Vec3 sunlight) {
    const Quat rotation = Quat::LookRotation(sunlight, kForward);
    const Bounds seen = SeenGround(view, rotation.Inverse());
    // A length of 37 becomes 48 and one of 39 becomes 52, with at least kMargin on each side.
    const auto padded = [](float length) {
        return std::ceil((length + 2 * kMargin) / kSizeStep) * kSizeStep;
    };
    const Vec3 size{padded(seen.Size().x), padded(seen.Size().y), padded(seen.Size().z + kDepthMargin)};
    // A box that is 60 high where 48 would do is given up, since its texels are needlessly large.
    const bool wasteful = covered.Size().y > size.y + 2 * kSizeStep;
    if (rotation == sunView.rotation && covered.Contains(seen.min) && covered.Contains(seen.max) &&
        !wasteful) {
        return false;
    }
    const auto mapPixels = static_cast<float>(stillMap.Size().width);
    // Lowers the middle to a whole texel, 10.1 to 10.0625 for a side of 64 on 1024 pixels, so that
    // the shadows' edges do not crawl when the box moves.
    const auto onTexel = [&](float middle, float side) { return middle - Repeat(middle, side / mapPixels); };
    const Vec3 center{onTexel(seen.Center().x, size.x), onTexel(seen.Center().y, size.y), seen.Center().z};
    covered = Bounds::Around(center, size);
    sunView = {.position = rotation * center.WithZ(covered.min.z),
               .rotation = rotation,
               .pixels = size.XY(),
               .orthographicSize = size.y / 2,
               .nearClip = 0.0f,
               .farClip = size.z};
    return true;
}

}  // namespace tolvane::engine
