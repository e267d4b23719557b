#include "engine/physics/bullet/PhysicsWorld.h"

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/CollisionTable.h"
#include "engine/physics/Listeners.h"
#include "engine/physics/TimeSpent.h"
#include "engine/physics/bullet/Socket.h"
#include "engine/scene/Runtime.h"

namespace tolvane::engine {
namespace {

constexpr std::size_t kUsualImpacts = 128;

int Depth(const Transform* transform) {
    return transform ? 1 + Depth(transform->Parent()) : 0;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Current() {
    return Runtime::Use<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld() {
    impacts.reserve(kUsualImpacts);
    Runtime::On(Phase::Physics).Subscribe(this, [this] { Step(); });
    Runtime::On(Phase::AfterPhysics).Subscribe(this, [this] { ShowPoses(); });
}

void PhysicsWorld::Sync() {
    for (const Ref<Collider>& collider : invalid) {
        if (collider && std::exchange(collider->invalid, false) && collider->IsRunning()) {
            Faults::Guard(collider.Id(), [&] { collider->Sync(); });
        }
    }
    invalid.clear();
}

void PhysicsWorld::Add(Body& body) {
    const auto depthOf = [](const Body* each) { return Depth(each->transform); };
    bodies.insert(std::ranges::upper_bound(bodies, depthOf(&body), {}, depthOf), &body);
}

void PhysicsWorld::Move(Solid& solid, const Volume& volume) {
    WakeBodiesOn(solid);
    solid.MoveTo(volume.center, volume.rotation);
    dynamics.Moved(solid);
    if (solid.body) {
        solid.body->WakeUp();
    }
}

void PhysicsWorld::Remove(Solid& solid) {
    for (int index = 0; solid.jointCount > 0; ++index) {
        if (joints[index]->socket && joints[index]->socket->Holds(solid)) {
            joints[index]->Disconnect();
        }
    }
    WakeBodiesOn(solid);
    dynamics.Remove(solid);
}

bool PhysicsWorld::Collide(const Solid& a, const Solid& b) {
    if (a.jointPartner == &b || b.jointPartner == &a) {
        return (a.jointPartner == &b ? a : b).hitsJointPartner;
    }
    const auto passesThrough = [](const Solid& mover, const Solid& other) {
        return mover.body && other.Owner().transform->IsUnder(mover.body->passedThrough.Get());
    };
    return CollisionTable::Current().Collide(a.layer, b.layer) && !passesThrough(a, b) &&
           !passesThrough(b, a);
}

void PhysicsWorld::Step() {
    Sync();
    impacts.clear();
    if (std::ranges::any_of(bodies,
                            [](const Body* body) { return body->IsSimulated() && !body->sleeping; })) {
        Simulate();
        FindImpacts();
    }
    for (const Impact& impact : impacts) {
        TellListeners<CollisionListener>(*impact.body->entity, [&](CollisionListener& listener) {
            listener.OnCollisionEnter(impact.collision);
        });
    }
    triggers.Report();
}

void PhysicsWorld::Simulate() {
    for (CharacterJoint* joint : joints) {
        joint->Connect();
    }
    for (Body* body : bodies) {
        if (body->IsSimulated()) {
            body->BeginStep();
        }
    }
    {
        const TimeSpent timed(timeInBullet);
        dynamics.Step(Clock::Delta());
    }
    for (const CharacterJoint* joint : joints) {
        if (joint->socket && joint->enableProjection) {
            joint->socket->Close();
        }
    }
    const LayerMask seenByTriggers = CollisionTable::Current().seenByTriggers;
    for (Body* body : bodies) {
        if (body->IsSimulated()) {
            body->EndStep();
            if (!body->sleeping && seenByTriggers.Contains(body->entity->GetLayer())) {
                triggers.Place(*body->collider, body->GetSolid()->GetVolume());
            }
        }
    }
}

void PhysicsWorld::FindImpacts() {
    const auto note = [this](const Solid& solid, const Solid& other, Vec3 point, Vec3 normal) {
        if (!solid.isStaticObject() && solid.body->NoteTouch(other.Owner())) {
            impacts.push_back({solid.body, {&other.Owner(), point, normal}});
        }
    };
    for (const Dynamics::Touch& touch : dynamics.Touches()) {
        note(*touch.first, *touch.second, touch.point, touch.normal);
        note(*touch.second, *touch.first, touch.point, -touch.normal);
    }
}

void PhysicsWorld::ShowPoses() {
    // What code has moved since the last step stays where it was put.
    Sync();
    for (Body* body : bodies) {
        body->isPosing = body->IsSimulated() && body->poseOwed;
    }
    for (Body* body : bodies) {
        if (body->isPosing) {
            Faults::Guard(body->Id(), [&] { body->ShowPose(Clock::FixedStepFraction()); });
            body->isPosing = false;
        }
    }
}

void PhysicsWorld::WakeBodiesOn(const Solid& solid) {
    if (!CollisionTable::Current().scenery.Contains(solid.layer)) {
        return;
    }
    const btBroadphaseProxy& proxy = *solid.getBroadphaseHandle();
    for (const Solid* near : dynamics.Near({FromBullet(proxy.m_aabbMin), FromBullet(proxy.m_aabbMax)})) {
        if (near->body) {
            near->body->WakeUp();
        }
    }
}

}  // namespace tolvane::engine
