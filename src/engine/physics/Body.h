#pragma once

#include "engine/physics/Collider.h"

namespace tolvane::engine {

/// Lets physics move its entity, in the shape of the entity's first solid collider; until there is one it
/// stays where it is. Moving the transform puts the body there. Hiding it takes away its motion.
class Body final : public Component {
public:
    /// Radians a second.
    static constexpr float kFastestSpin = 7.0f;

    void Describe(Fields& fields) override;

    float Mass() const { return mass; }
    void SetMass(float value);
    /// A kinematic body is moved only by its transform, and costs no more than a collider.
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool value);

    // Setting or adding to the motion wakes the body. A value that is not finite is a fault.
    Vec3 Velocity() const { return velocity; }
    void SetVelocity(Vec3 value);
    Vec3 AngularVelocity() const { return angularVelocity; }
    void AddImpulse(Vec3 impulse);
    void AddImpulseAt(Vec3 impulse, Vec3 worldPoint);
    void AddAngularImpulse(Vec3 impulse);
    /// Acts for one physics step.
    void AddTorque(Vec3 torque);

    bool IsSleeping() const { return sleeping; }
    /// Stops it dead until it is woken, hit, or loses what it lies on.
    void Sleep();
    void WakeUp();

    /// Lets it fly through every collider on and under `other`, such as its thrower, until it is next hidden.
    void PassThrough(Ref<Entity> other);

private:
    friend class CharacterJoint;
    friend class Collider;
    friend class PhysicsWorld;

    struct Pose {
        Vec3 center;
        Quat rotation;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

    void OfferCollider(Collider& offered);
    void ReleaseCollider();
    void InvalidateCollider();
    void StartFrom(const Volume& volume);
    Solid* GetSolid() const { return collider ? collider->solid.get() : nullptr; }
    bool IsSimulated() const { return collider && !isKinematic; }

    void BeginStep();
    void EndStep();
    /// Answers whether the touch is new.
    bool NoteTouch(Collider& other);
    /// Puts the transform this far between the last two steps.
    void ShowPose(float fraction);

    float mass = 1.0f;
    float drag = 0.0f;          ///< The rate at which its speed dies away, per second.
    float angularDrag = 0.05f;  ///< The same for its spin.
    bool isKinematic = false;

    Vec3 velocity;
    Vec3 angularVelocity;
    Vec3 angularImpulse;  ///< Waits for the step, because the body may not have its shape yet.
    bool sleeping = false;
    bool roused = false;  ///< Since the last step.
    Ref<Transform> passedThrough;

    Collider* collider = nullptr;
    Vec3 centerOffset;  ///< From the transform to the centre of mass, along the body's axes.
    Pose previous;
    Pose current;
    bool poseOwed = false;  ///< The transform has not been put at `current` yet.
    bool isPosing = false;
    std::vector<Ref<Collider>> touching;
    std::vector<Ref<Collider>> touchedBefore;
};

}  // namespace tolvane::engine
