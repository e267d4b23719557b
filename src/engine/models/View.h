#pragma once

#include <array>

#include "engine/base/Bounds.h"

namespace tolvane::engine {

/// Where a picture is taken from, and how it is projected. Screen positions are pixels from the bottom left.
struct View {
    Vec3 position;
    Quat rotation;
    Vec2 pixels{1.0f, 1.0f};
    float fieldOfView = 40.0f;      ///< Vertical, in degrees.
    float orthographicSize = 0.0f;  ///< Half the height seen, when there is to be no perspective.
    float nearClip = 1.0f;
    float farClip = 250.0f;
    /// In the picture only, things move up the screen by this much of their height above y = 0, so that a
    /// camera that looks straight down shows their sides too. The ground stays where it is.
    float slant = 0.0f;

    Vec3 Right() const { return rotation * kRight; }
    Vec3 Up() const { return rotation * kUp; }
    Vec3 Forward() const { return rotation * kForward; }

    /// z is the depth in front of the camera; it is negative behind it, where x and y come out mirrored.
    Vec3 WorldToScreen(Vec3 point) const;
    Vec3 ScreenToWorld(Vec2 screen, float depth) const;
    Ray ScreenRay(Vec2 screen) const;
    /// Half the width and height seen at a depth.
    Vec2 HalfExtent(float depth) const;

    /// From the world to clip space, column by column.
    std::array<float, 16> Matrix() const;
};

/// The space that a view can see, for leaving out what it cannot.
class Frustum {
public:
    Frustum() = default;  ///< Sees everything.
    explicit Frustum(const View& view);

    /// May say yes for a box just outside a corner, but never no for one inside.
    bool Sees(const Bounds& bounds) const;

private:
    struct Plane {
        Vec3 inward;
        float offset = 0.0f;
    };

    std::array<Plane, 6> planes{};
};

}  // namespace tolvane::engine
