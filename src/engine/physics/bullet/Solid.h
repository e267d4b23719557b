#pragma once

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Terrain.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/scene/Layers.h"

namespace tolvane::engine {

class Body;
class Collider;

/// A collider as Bullet sees it. Its origin is the middle of its volume, which is also its centre of mass.
/// Its shape and mass never change; a collider that needs others makes a new solid.
class Solid final : public btRigidBody {
public:
    /// With no mass it stays wherever it is put.
    Solid(Collider& owner, const Volume& volume, float mass);
    Solid(Collider& owner, const Terrain& terrain);

    static const Solid& Of(const btCollisionObject* object) { return *static_cast<const Solid*>(object); }
    static const Solid& Of(const btBroadphaseProxy* proxy);

    Collider& Owner() const { return owner; }
    /// Null unless this is the ground.
    const Terrain* GetTerrain() const { return terrain ? &*terrain : nullptr; }
    Volume GetVolume() const;
    void MoveTo(Vec3 center, Quat rotation);

    /// Whether it can stand for this collider as it is, after no more than a move.
    bool Fits(const Volume& volume, float mass, Layer wantedLayer) const;
    /// A swept solid cannot pass through a thin wall however fast it is.
    void SetSwept(bool swept);

    Layer layer;
    Body* body = nullptr;
    int jointCount = 0;
    /// What it hangs from. Whether the two collide is up to the joint and not to their layers.
    const Solid* jointPartner = nullptr;
    bool hitsJointPartner = false;

private:
    Solid(Collider& owner, std::unique_ptr<btCollisionShape> shape, float mass);

    Collider& owner;
    std::unique_ptr<btCollisionShape> shape;
    float givenMass;
    Vec3 halfSize;
    float radius = 0.0f;
    std::optional<Terrain> terrain;
};

}  // namespace tolvane::engine
