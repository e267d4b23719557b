/*
 * Carries an entity's motion into Bullet and back. The motion lives in the component's own fields:
 * BeginStep copies it to the solid, EndStep reads the result, and ShowPose puts the transform
 * between the last two poses. The solid belongs to the collider that OfferCollider has accepted,
 * and BeginStep and EndStep need it to exist. A change of mass or kind only invalidates that
 * collider, whose Sync then refits the solid and calls StartFrom.
 */
#include "engine/physics/Body.h"

#include "engine/physics/bullet/PhysicsWorld.h"

namespace tolvane::engine {
namespace {

const RegisterComponents<Body> registered;

/// Speeds under which a body counts as still, in units and radians a second.
constexpr float kStillSpeed = 0.15f;
constexpr float kStillSpin = 0.6f;
/// A ragdoll's limbs never stop trembling of themselves, so they are braked more and judged less strictly.
constexpr float kLimbDrag = 0.1f;
constexpr float kLimbAngularDrag = 2.5f;
constexpr float kLimbStillSpeed = 0.4f;
constexpr float kLimbStillSpin = 1.5f;
constexpr std::size_t kUsualTouches = 8;
/// What has fallen off the world stops here.
constexpr float kLowestHeight = -200.0f;

Vec3 Finite(Vec3 value) {
    if (!value.IsFinite()) [[unlikely]] {
        throw std::domain_error("a body was given a value that is not finite");
    }
    return value;
}

Vec3 CapSpin(const btVector3& spin) {
    // Shortens the vector and keeps its direction: a spin of (0, 10, 0) becomes (0, 7, 0).
    return MoveTowards(kZero, FromBullet(spin), Body::kFastestSpin);
}

/// Bullet takes the share that is lost in a second.
float Damping(float drag) {
    // Bullet leaves (1 - damping)^t of the speed after t seconds, which this makes exp(-drag * t);
    // a drag of 1 gives a damping of 0.63.
    return 1.0f - std::exp(-drag);
}

}  // namespace

void Body::Describe(Fields& fields) {
    fields.Optional("mass", mass);
    fields.Optional("drag", drag);
    fields.Optional("angularDrag", angularDrag);
    fields.Optional("isKinematic", isKinematic);
    fields.Check(mass > 0.0f, "a mass above 0");
}

void Body::SetMass(float value) {
    if (!std::isfinite(value) || value <= 0.0f) {
        throw std::domain_error("a body's mass must be above 0");
    }
    mass = value;
    InvalidateCollider();
}

void Body::SetKinematic(bool value) {
    if (std::exchange(isKinematic, value) != value) {
        // Sleep clears the motion and WakeUp undoes only the sleeping, so the body changes kind at
        // rest but awake.
        Sleep();
        WakeUp();
        InvalidateCollider();
    }
}

void Body::SetVelocity(Vec3 value) {
    if (!isKinematic) {
        velocity = Finite(value);
        WakeUp();
    }
}

void Body::AddImpulse(Vec3 impulse) {
    SetVelocity(velocity + impulse / mass);
}

void Body::AddImpulseAt(Vec3 impulse, Vec3 worldPoint) {
    // Until Collider::Sync has offered a collider, the entity's own gives the centre. A push
    // straight through the centre adds no spin.
    const Ref<Collider> shape = collider ? collider : entity->Get<Collider>();
    const Vec3 center = shape ? shape->WorldVolume().center : transform->Position();
    AddAngularImpulse(Cross(worldPoint - center, impulse));
    AddImpulse(impulse);
}

void Body::AddAngularImpulse(Vec3 impulse) {
    if (!isKinematic) {
        angularImpulse += Finite(impulse);
        WakeUp();
    }
}

void Body::AddTorque(Vec3 torque) {
    AddAngularImpulse(torque * Clock::FixedStep());
}

void Body::Sleep() {
    velocity = angularVelocity = angularImpulse = kZero;
    sleeping = true;
}

void Body::WakeUp() {
    sleeping = false;
    // Kept until BeginStep, which then restarts Bullet's idle timer even for a solid that is still
    // active.
    roused = true;
}

void Body::PassThrough(Ref<Entity> other) {
    passedThrough = other ? other->transform : nullptr;
    if (Solid* solid = GetSolid()) {
        PhysicsWorld::Current().dynamics.Refilter(*solid);
    }
}

void Body::OnEnable() {
    touching.reserve(kUsualTouches);
    touchedBefore.reserve(kUsualTouches);
    WakeUp();
    PhysicsWorld::Current().Add(*this);
    for (const auto& component : entity->Components()) {
        if (auto* candidate = dynamic_cast<Collider*>(component.get())) {
            // A collider that already has a solid does not offer itself in Sync, so the solid is
            // dropped to make it a candidate.
            candidate->DropSolid();
            candidate->Invalidate();
        }
    }
}

void Body::OnDisable() {
    Sleep();
    passedThrough = nullptr;
    // Must precede ReleaseCollider, which clears the pointer. A collider that is still running is
    // thereby queued to come back as a fixed solid.
    InvalidateCollider();
    ReleaseCollider();
    PhysicsWorld::Current().Remove(*this);
}

void Body::OnParentChanged() {
    if (IsRunning()) {
        PhysicsWorld::Current().Remove(*this);
        PhysicsWorld::Current().Add(*this);
    }
}

void Body::OfferCollider(Collider& offered) {
    if (IsRunning() && !collider) {
        collider = &offered;
        collider->body = this;
    }
}

void Body::ReleaseCollider() {
    if (collider) {
        collider->DropSolid();
        collider->body = nullptr;
        collider = nullptr;
    }
}

void Body::InvalidateCollider() {
    if (collider) {
        collider->Invalidate();
    }
}

void Body::StartFrom(const Volume& volume) {
    centerOffset = volume.rotation.Inverse() * (volume.center - transform->Position());
    // Equal poses keep ShowPose from blending in from the old place after a jump.
    previous = current = {volume.center, volume.rotation};
    poseOwed = false;
    touching.clear();
}

void Body::BeginStep() {
    Solid& solid = *GetSolid();
    if (sleeping) {
        solid.forceActivationState(ISLAND_SLEEPING);
    } else if (std::exchange(roused, false) || !solid.isActive()) {
        solid.activate(true);
    }
    const bool isLimb = solid.jointCount > 0;
    // A sweep would hold one limb back while the others fly on.
    solid.SetSwept(!isLimb);
    solid.setDamping(Damping(drag + (isLimb ? kLimbDrag : 0.0f)),
                     Damping(angularDrag + (isLimb ? kLimbAngularDrag : 0.0f)));
    solid.setSleepingThresholds(isLimb ? kLimbStillSpeed : kStillSpeed, isLimb ? kLimbStillSpin : kStillSpin);

    // The inverse inertia turns the impulse into a change of spin; the exchange empties it so that
    // it counts once.
    const btVector3 addedSpin =
        solid.getInvInertiaTensorWorld() * ToBullet(std::exchange(angularImpulse, kZero));
    solid.setAngularVelocity(ToBullet(CapSpin(ToBullet(angularVelocity) + addedSpin)));
    solid.setLinearVelocity(ToBullet(velocity));
}

void Body::EndStep() {
    // Touches are remembered through the following step, asleep or not, so this comes before the
    // early return.
    touching.swap(touchedBefore);
    touching.clear();
    const Solid& solid = *GetSolid();
    // Here current is still the pose of the step before, so a body that ends a step at -201 is
    // stopped at the end of the next.
    if (!solid.isActive() || current.center.y < kLowestHeight) {
        Sleep();
        return;
    }
    const Volume volume = solid.GetVolume();
    previous = std::exchange(current, {volume.center, volume.rotation});
    velocity = FromBullet(solid.getLinearVelocity());
    angularVelocity = CapSpin(solid.getAngularVelocity());
    sleeping = false;
    poseOwed = true;
}

bool Body::NoteTouch(Collider& other) {
    const Ref<Collider> touched = &other;
    const bool known = std::ranges::count(touching, touched) + std::ranges::count(touchedBefore, touched) > 0;
    touching.push_back(touched);
    return !known;
}

void Body::ShowPose(float fraction) {
    if (sleeping) {
        previous = current;
        poseOwed = false;
    }
    const Quat rotation = Slerp(previous.rotation, current.rotation, fraction);
    // Undoes the offset taken in StartFrom: with an offset of (0, 1, 0) and no turn, a centre at
    // (5, 3, 0) puts the transform at (5, 2, 0).
    transform->SetPose(Lerp(previous.center, current.center, fraction) - rotation * centerOffset, rotation);
    // A transform reports its next move only once it has been read.
    std::ignore = transform->Version();
}

}  // namespace tolvane::engine
