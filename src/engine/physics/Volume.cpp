#include "engine/physics/Volume.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/physics/bullet/Convert.h"

namespace tolvane::engine {
namespace {

/// A cast that has come this near has hit. It is well above the rounding of positions across a level.
constexpr float kCastTolerance = 5e-4f;
/// Enough even for a ray that only grazes a curved surface.
constexpr int kMostCastSteps = 24;

btBoxShape SharpBox(Vec3 halfSize) {
    btBoxShape box(btVector3(1, 1, 1));
    box.setMargin(0);
    box.setImplicitShapeDimensions(ToBullet(halfSize));
    return box;
}

}  // namespace

Bounds Volume::WorldBounds() const {
    const Bounds box = Bounds{-halfSize, halfSize}.Placed(Affine::Of(center, rotation));
    return {box.min - kOne * radius, box.max + kOne * radius};
}

Vec3 Volume::ClosestPoint(Vec3 point) const {
    return MoveTowards(ClosestOnBox(point), point, radius);
}

bool Volume::Overlaps(const Volume& other) const {
    const float reach = radius + other.radius;
    const Vec3 mine = ClosestOnBox(other.center);
    if (Distance(mine, other.ClosestOnBox(mine)) <= reach) {
        return true;
    }
    if (halfSize == kZero || other.halfSize == kZero) {
        return false;  // With a sphere on either side, those were the closest points.
    }
    const btBoxShape box = SharpBox(halfSize);
    const btBoxShape otherBox = SharpBox(other.halfSize);
    btGjkEpaSolver2::sResults gap;
    const bool apart = btGjkEpaSolver2::Distance(&box, ToBullet(center, rotation), &otherBox,
                                                 ToBullet(other.center, other.rotation), {1, 0, 0}, gap);
    return !apart || gap.distance <= reach;
}

/// The volume lies wholly behind the plane through its closest point, so the ball can advance to that plane.
std::optional<SurfaceHit> Volume::Cast(const Ray& ray, float ballRadius, float maxDistance) const {
    float distance = 0.0f;
    Vec3 normal;
    for (int step = 0; step < kMostCastSteps && distance <= maxDistance; ++step) {
        const Vec3 ball = ray.At(distance);
        const Vec3 closest = ClosestOnBox(ball);
        const float gap = Distance(ball, closest) - radius - ballRadius;
        if (gap <= kCastTolerance) {
            if (step == 0) {
                break;
            }
            return SurfaceHit{distance, ball - normal * ballRadius, normal};
        }
        normal = (ball - closest).Normalized();
        const float closing = -Dot(normal, ray.direction);
        if (closing <= 0.0f) {
            break;
        }
        distance += gap / closing;
    }
    return std::nullopt;
}

Vec3 Volume::Corner(int index) const {
    const auto side = [index](int bit) { return (index & bit) != 0 ? 1.0f : -1.0f; };
    return center + rotation * Scale(halfSize, {side(1), side(2), side(4)});
}

Vec3 Volume::ClosestOnBox(Vec3 point) const {
    const Vec3 local = rotation.Inverse() * (point - center);
    const Vec3 clamped = Bounds{-halfSize, halfSize}.ClosestPoint(local);
    return clamped == local ? point : center + rotation * clamped;
}

}  // namespace tolvane::engine
