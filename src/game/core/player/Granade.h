#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/physics/Body.h"
#include "engine/physics/Contacts.h"
#include "engine/physics/Physics.h"
#include "game/Game.h"
#include "game/core/battle/IExp.h"

namespace tolvane {

struct WeaponDataSO;

/// A grenade. At its first contact it brakes and lights its fuse; after the blast it goes back to its pool.
/// On a model that is held in the hand it only carries the grenade's values.
class Granade final : public Component, public CollisionListener {
public:
    void Describe(Fields& fields) override;

    /// What every thrower does: sends it spinning from `from`, past `thrower`, a little slower than
    /// `velocity`.
    void Launch(Ref<Entity> thrower, Vec3 from, Vec3 velocity);
    /// Arms it.
    void Activate(Ref<IExp> owner, float distMultiply, float dmgMultiplyer);
    void ActivateInHand();
    void Reset();
    void DeleteObj() { entity->Destroy(); }
    /// Leaves an inert prop.
    void DeactivateExplosion();

    float distance = 0.0f;  ///< The blast's radius.
    float dmgSoldiers = 0.0f;
    float dmgVenicles = 0.0f;
    const WeaponDataSO* dataSO = nullptr;  ///< Of the catalogue's item `grandeID`.
    bool active = false;                   ///< It has landed.
    Ref<Body> rB;
    int grandeID = 0;

private:
    void OnLoad() override;
    void OnCollisionEnter(const Collision& collision) override;

    void SetPower(float distMultiply, float dmgMultiplyer);
    void Brake();
    Task BlastFuse();
    Task ShockFuse();
    Task PoisonFuse();
    std::chrono::milliseconds FuseTime() const;
    /// The blast, with its experience for the thrower.
    void Explode();
    void LeaveScorch() const;
    /// What it lies on, if anything.
    std::optional<CastHit> FindGround() const;

    LayerMask layerMask;  ///< What can be scorched.
    Asset<AudioClip> throwSound;
    Asset<AudioClip> landSound;
    Ref<IExp> ow;
    bool armed = false;  ///< Stays so when the thrower is gone.
    Tween _tw;
};

}  // namespace tolvane
