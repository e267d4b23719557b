#pragma once

#include <chrono>

#include "engine/physics/Triggers.h"
#include "engine/physics/bullet/Dynamics.h"

namespace tolvane::engine {

class CharacterJoint;

/// The system behind colliders, bodies and joints. Components only note their changes; they are brought into
/// effect together before the next step or query, and listeners are told only once a step is over.
class PhysicsWorld final : public Object {
public:
    static PhysicsWorld& Current();
    PhysicsWorld();

    void Queue(Collider& collider) { invalid.emplace_back(&collider); }
    /// Brings every collider up to date with its transform and its fields.
    void Sync();

    void Add(Body& body);
    void Remove(Body& body) { bodies.Remove(&body); }
    void Add(CharacterJoint& joint) { joints.push_back(&joint); }
    void Remove(CharacterJoint& joint) { joints.Remove(&joint); }
    void Move(Solid& solid, const Volume& volume);
    void Remove(Solid& solid);

    Dynamics dynamics{&Collide};
    Triggers triggers;
    std::chrono::nanoseconds timeInBullet{};

private:
    struct Impact {
        Ref<Body> body;
        Collision collision;
    };

    static bool Collide(const Solid& a, const Solid& b);

    void Step();
    void Simulate();
    void FindImpacts();
    void ShowPoses();
    void WakeBodiesOn(const Solid& solid);

    std::vector<Ref<Collider>> invalid;
    List<Body*> bodies;  ///< Parents before their children, because posing a parent moves them.
    List<CharacterJoint*> joints;
    std::vector<Impact> impacts;
};

}  // namespace tolvane::engine
