#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec3.h"

// A component gets contacts by deriving from one of these. They are reported after each physics step, while
// the component is running, and it may add, hide or destroy whatever it likes from inside them.
namespace tolvane::engine {

class Collider;

/// For a component on the same entity as a trigger.
class TriggerListener {
public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    /// On every step after the one in which it entered.
    virtual void OnTriggerStay(Collider& /*other*/) {}
    /// It left or was switched off. Nothing is reported when it is destroyed or the trigger is switched off.
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    ~TriggerListener() = default;
};

struct Collision {
    Ref<Collider> other;
    Vec3 point;
    Vec3 normal;  ///< Points away from `other`.
};

/// For a component on the same entity as a Body.
class CollisionListener {
public:
    /// The body has begun to touch something, and its velocity is what the impact has left of it.
    virtual void OnCollisionEnter(const Collision& collision) = 0;

protected:
    ~CollisionListener() = default;
};

}  // namespace tolvane::engine
