#pragma once

#include "engine/audio/AudioClip.h"
#include "game/core/battle/Target.h"
#include "game/core/player/Player.h"

namespace tolvane {

namespace engine {
class Animator;
class NavAgent;
class Outline;
}  // namespace engine

class AudioContollerVenicle;
class Doll_Controller;
class HpBar;
class NPC;
class PlayerMovement;
class Weapon;

/// The enemy infantryman. He guards a post, chases whoever comes near and fires on him. Detection and firing
/// hand over to each other, so only one of them runs at a time; aiming runs beside both.
class EnemySoldier final : public Target {
public:
    void Describe(Fields& fields) override;

    bool GetDmg(float dmg, Vec3 fromPos) override;
    void BattleMode(bool on) override;
    void Stun(Vec3 pos, float delay) override;
    /// Takes the place of a reset that is still waiting.
    Task ResetEnemy(bool stun, float delay) override;
    void Sel(bool v) override;

    /// Has him hunt the player across the whole level.
    void BerserkToTarget(Ref<Player> player);

    float distance = 0.0f;      ///< He chases a target that is nearer than this.
    float turnSpeed = 3.0f;     ///< Degrees a frame.
    float maxDistance = 30.0f;  ///< How far from his post he can be lured.
    Ref<Weapon> weapon;
    Ref<NavAgent> meshAgent;
    Ref<Animator> animator;
    Ref<HpBar> hpBar;

private:
    void OnStart() override;
    void Update() override;

    void Harden();
    void StartLoops();
    void StopLoops();
    Task CheckPlayer(CancelToken token);
    Task TargetCheck(CancelToken token);
    Task Shoot(CancelToken token);
    Task BackOff(CancelToken token);
    Task TakeAim(CancelToken token);
    Task ResetPosition(bool refind);
    Task Leave();
    void GameOver(Player::DamageSource source);
    void Die(Vec3 fromPos);

    void Chase(Vec3 target);
    void Halt();
    void RunToPost();

    Ref<Outline> outline;
    Ref<Transform> enemyCenter;
    Ref<AudioContollerVenicle> audioCon;
    Asset<AudioClip> deathSound;

    Ref<Doll_Controller> dollController;
    Ref<PlayerMovement> playerMovement;
    Ref<NPC> targetNpc;
    Vec3 initPos;  ///< His post.
    float walkSpeed = 0.0f;
    bool _shootBool = false;  ///< In his firing stance.
    bool _berserk = false;
    CancelSource checkToken;
    CancelSource targetToken;
    CancelSource shootToken;
    CancelSource resetToken;
};

}  // namespace tolvane
