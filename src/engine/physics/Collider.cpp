/*
 * Keeps a collider's place in the physics world in step with its transform and fields. A change
 * only queues it through Invalidate; Sync later reads the volume, hands it to the triggers and,
 * unless the collider is a trigger, moves or rebuilds its solid.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Body.h"
#include "engine/physics/bullet/PhysicsWorld.h"

namespace tolvane::engine {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::Describe(Fields& fields) {
    fields.Optional("center", center);
    fields.Optional("isTrigger", isTrigger);
}

Volume Collider::Place(Vec3 halfSize, float radius) const {
    // Mirrored scales give negative half sizes: (-1, 2, 1) becomes (1, 2, 1).
    return {transform->TransformPoint(center), transform->Rotation(), Max(halfSize, -halfSize),
            std::abs(radius)};
}

void Collider::OnEnable() {
    WatchTransform();
    Invalidate();
}

void Collider::OnDisable() {
    PhysicsWorld& world = PhysicsWorld::Current();
    world.triggers.Remove(*this);
    if (body) {
        body->ReleaseCollider();
    }
    DropSolid();
}

void Collider::OnMoved() {
    // A move that merely shows a physics pose must not queue a Sync, which would restart the body
    // from the blended pose.
    const bool movedByPhysics = body && body->isPosing;
    if (!movedByPhysics) {
        Invalidate();
    }
}

void Collider::Invalidate() {
    if (IsRunning() && !std::exchange(invalid, true)) {
        PhysicsWorld::Current().Queue(*this);
    }
}

void Collider::Sync() {
    PhysicsWorld& world = PhysicsWorld::Current();
    const Volume volume = WorldVolume();
    world.triggers.Place(*this, volume);
    if (isTrigger) {
        return;
    }
    // Comes before the mass is worked out, because an accepted offer sets body. Without a body the
    // mass is 0, which Bullet takes as immovable.
    if (const Ref<Body> own = solid || Heights() ? nullptr : entity->Get<Body>()) {
        own->OfferCollider(*this);
    }

    const float mass = body && !body->IsKinematic() ? body->Mass() : 0.0f;
    if (solid && solid->Fits(volume, mass, entity->GetLayer())) {
        world.Move(*solid, volume);
    } else {
        DropSolid();
        solid = Heights() ? std::make_unique<Solid>(*this, Terrain(*Heights()))
                          : std::make_unique<Solid>(*this, volume, mass);
        solid->body = body;
        solid->layer = entity->GetLayer();
        world.dynamics.Add(*solid);
    }
    if (body) {
        body->StartFrom(volume);
    }
}

void Collider::DropSolid() {
    if (solid) {
        PhysicsWorld::Current().Remove(*solid);
        solid.reset();
    }
}

}  // namespace tolvane::engine
