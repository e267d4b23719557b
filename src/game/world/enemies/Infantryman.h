#pragma once

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/models/Outline.h"
#include "engine/navigation/NavAgent.h"
#include "game/core/battle/DamageSource.h"
#include "game/core/battle/Target.h"

namespace tolvane {

class Doll_Controller;
class HpBar;
class NPC;
class PlayerMovement;
class Weapon;

/// An enemy on foot with a gun: a soldier or the boss. His shield takes hits until it falls, and he runs back
/// to his post when the player dies.
class Infantryman : public Target {
public:
    void Describe(Fields& fields) override;

    bool GetDmg(float dmg, Vec3 fromPos) final;
    void Stun(Vec3 pos, float delay) final;
    void Sel(bool v) final;

    float distance = 0.0f;  ///< A soldier chases a target within this; the boss attacks it from where he is.
    Ref<Weapon> weapon;
    Ref<NavAgent> meshAgent;
    Ref<Animator> animator;
    Ref<HpBar> hpBar;

protected:
    static constexpr float kWalkingAngularSpeed = 5000.0f;

    void OnStart() override;

    /// For a hard run.
    virtual void Harden();
    /// What holds his armour. It may be none.
    virtual Ref<Weapon> Shield() const = 0;
    virtual void StopLoops() = 0;
    /// Goes back to his post, and with `refind` takes up his watch there.
    virtual Task ResetPosition(bool refind) = 0;
    virtual void Die(Vec3 fromPos) = 0;

    /// The steps of dying that all share.
    void Fall(Vec3 fromPos, float coinDelay);
    /// Hesitates, then runs until he stands at his post or is dead.
    Task RunHome();
    void RunToPost();
    void Halt();
    /// Stands him still after a reset, blinded if it is a stun.
    void ShowReset(bool stun);

    Ref<PlayerMovement> playerMovement;
    Ref<NPC> targetNpc;
    Vec3 initPos;  ///< His post.
    float walkSpeed = 0.0f;
    bool _shootBool = false;  ///< He is in his firing stance, or using an ability.
    CancelSource shootToken;
    CancelSource resetToken;

private:
    void GameOver(DamageSource source);
    /// Throws his shield off.
    void DropWeapon();
    void ActivateDoll(Vec3 pos, Vec3 pow);

    Ref<Outline> outline;
    Ref<Transform> enemyCenter;  ///< Where his coins appear.
    Asset<AudioClip> shieldSound;
    Asset<AudioClip> deathSound;
    Ref<Doll_Controller> dollController;
};

}  // namespace tolvane
