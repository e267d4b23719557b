/*
 * Converts between world, screen and clip space, with HalfExtent setting the scale for all of
 * them. Frustum takes its planes from Matrix, so culling follows the slant, which WorldToScreen
 * and ScreenToWorld leave out.
 */
#include "engine/models/View.h"

namespace tolvane::engine {

namespace {
constexpr float kLeastDepth = 1e-4f;  ///< Keeps a point beside the camera from projecting to infinity.
}

Vec2 View::HalfExtent(float depth) const {
    const float height =
        orthographicSize > 0.0f ? orthographicSize : depth * std::tan(Radians(fieldOfView / 2));
    return {height * pixels.x / pixels.y, height};
}

Vec3 View::WorldToScreen(Vec3 point) const {
    const Vec3 local = rotation.Inverse() * (point - position);
    const Vec2 half = HalfExtent(std::abs(local.z) < kLeastDepth ? kLeastDepth : local.z);
    return {(local.x / half.x + 1) * pixels.x / 2, (local.y / half.y + 1) * pixels.y / 2, local.z};
}

Vec3 View::ScreenToWorld(Vec2 screen, float depth) const {
    const Vec2 half = HalfExtent(depth);
    return position + rotation * Vec3{(2 * screen.x / pixels.x - 1) * half.x,
                                      (2 * screen.y / pixels.y - 1) * half.y, depth};
}

Ray View::ScreenRay(Vec2 screen) const {
    // Two depths give the direction in either projection; without perspective the rays come out
    // parallel.
    const Vec3 start = ScreenToWorld(screen, nearClip);
    return {start, (ScreenToWorld(screen, farClip) - start).Normalized()};
}

std::array<float, 16> View::Matrix() const {
    const bool flat = orthographicSize > 0.0f;
    const Vec2 half = HalfExtent(1.0f);
    const float range = farClip - nearClip;
    // Depth maps to -1 at the near clip and 1 at the far one. With perspective, clips of 1 and 250
    // give (251 - 500) / 249 = -1 at depth 1, where w is 1.
    const float depthScale = (flat ? 2.0f : farClip + nearClip) / range;
    const float depthShift = -(flat ? farClip + nearClip : 2 * farClip * nearClip) / range;

    std::array<float, 16> columns{};
    const auto setRow = [&](std::size_t row, Vec3 axis, float shift) {
        columns[row] = axis.x;
        columns[4 + row] = axis.y;
        columns[8 + row] = axis.z;
        columns[12 + row] = shift - Dot(axis, position);
    };
    setRow(0, Right() / half.x, 0.0f);
    // The shift cancels the camera's own height, leaving slant times the point's y, which is 0 on
    // the ground.
    setRow(1, (Up() + kUp * slant) / half.y, position.y * slant / half.y);
    setRow(2, Forward() * depthScale, depthShift);
    setRow(3, flat ? kZero : Forward(), flat ? 1.0f : 0.0f);
    return columns;
}

Frustum::Frustum(const View& view) {
    const std::array<float, 16> m = view.Matrix();
    for (std::size_t i = 0; i < planes.size(); ++i) {
        const float sign = i % 2 == 0 ? 1.0f : -1.0f;
        const auto term = [&](std::size_t column) {
            // Inside means -w <= x, y, z <= w, so each plane is the w row plus or minus one other.
            // They are not of unit length; Sees needs only the sign.
            return m[column * 4 + 3] + sign * m[column * 4 + i / 2];
        };
        planes[i] = {{term(0), term(1), term(2)}, term(3)};
    }
}

bool Frustum::Sees(const Bounds& bounds) const {
    const Vec3 center = bounds.Center();
    const Vec3 reach = bounds.Size() / 2;
    return !bounds.IsEmpty() && std::ranges::all_of(planes, [&](const Plane& plane) {
        // Tests the box's corner furthest along the plane's normal.
        return Dot(plane.inward, center) + Dot(Max(plane.inward, -plane.inward), reach) + plane.offset >=
               0.0f;
    });
}

}  // namespace tolvane::engine
