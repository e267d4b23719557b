#include "engine/physics/bullet/Solid.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

namespace tolvane::engine {
namespace {

/// Bullet multiplies the friction of the two surfaces, which gives about 0.6.
constexpr float kFriction = 0.8f;
constexpr float kSmallestHalfSize = 0.005f;
/// Turning a transform changes the last digits of its scale, which is no reason for a new shape.
constexpr float kSizeTolerance = 1e-3f;
/// Small things spin as if their mass lay at least this far out. That keeps the joints of thin limbs steady.
constexpr float kSmallestGyration = 0.16f;
/// The ball that is swept ahead of a fast body, as a share of the body's thickness. It is smaller than the
/// body so that sliding along a surface does not count as running into it.
constexpr float kSweptShare = 0.8f;
/// Bodies within this height of the ground's top are watched, so that the fastest is seen a step ahead.
constexpr float kGroundLookout = 2.0f;

/// Gives the ground a place in the broad phase. Its contacts come from GroundContacts.
class GroundShape final : public btEmptyShape {
public:
    explicit GroundShape(const Bounds& bounds) : bounds(bounds) {}

    void getAabb(const btTransform&, btVector3& min, btVector3& max) const override {
        min = ToBullet(bounds.min + kDown * kGroundLookout);
        max = ToBullet(bounds.max + kUp * kGroundLookout);
    }

private:
    Bounds bounds;
};

std::unique_ptr<btCollisionShape> MakeShape(const Volume& volume) {
    const Vec3 half = volume.halfSize;
    if (volume.radius == 0.0f) {
        return std::make_unique<btBoxShape>(ToBullet(Max(half, kOne * kSmallestHalfSize)));
    }
    if (half.x > 0.0f) {
        return std::make_unique<btCapsuleShapeX>(volume.radius, 2 * half.x);
    }
    if (half.y > 0.0f) {
        return std::make_unique<btCapsuleShape>(volume.radius, 2 * half.y);
    }
    if (half.z > 0.0f) {
        return std::make_unique<btCapsuleShapeZ>(volume.radius, 2 * half.z);
    }
    return std::make_unique<btSphereShape>(volume.radius);
}

btVector3 InertiaOf(const btCollisionShape& shape, float mass) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) {
        shape.calculateLocalInertia(mass, inertia);
        inertia.setMax(ToBullet(kOne * (mass * kSmallestGyration * kSmallestGyration)));
    }
    return inertia;
}

}  // namespace

Solid::Solid(Collider& owner, std::unique_ptr<btCollisionShape> shape, float mass)
    : btRigidBody(mass, nullptr, shape.get(), InertiaOf(*shape, mass)),
      owner(owner),
      shape(std::move(shape)),
      givenMass(mass) {
    setFriction(kFriction);
}

Solid::Solid(Collider& owner, const Volume& volume, float mass) : Solid(owner, MakeShape(volume), mass) {
    halfSize = volume.halfSize;
    radius = volume.radius;
    MoveTo(volume.center, volume.rotation);
}

Solid::Solid(Collider& owner, const Terrain& ground)
    : Solid(owner, std::make_unique<GroundShape>(ground.WorldBounds()), 0.0f) {
    terrain = ground;
}

const Solid& Solid::Of(const btBroadphaseProxy* proxy) {
    return Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

Volume Solid::GetVolume() const {
    const btTransform& pose = getWorldTransform();
    return {FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()), halfSize, radius};
}

bool Solid::Fits(const Volume& volume, float mass, Layer wantedLayer) const {
    return !terrain && mass == givenMass && layer == wantedLayer &&
           Distance(volume.halfSize, halfSize) + std::abs(volume.radius - radius) < kSizeTolerance;
}

void Solid::SetSwept(bool swept) {
    const float thickness =
        radius + std::max(std::min({halfSize.x, halfSize.y, halfSize.z}), kSmallestHalfSize);
    setCcdMotionThreshold(swept ? thickness / 2 : 0.0f);
    setCcdSweptSphereRadius(thickness * kSweptShare);
}

void Solid::MoveTo(Vec3 center, Quat rotation) {
    setCenterOfMassTransform(ToBullet(center, rotation));
}

}  // namespace tolvane::engine
