#pragma once

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/models/Outline.h"
#include "engine/navigation/NavAgent.h"
#include "game/core/battle/DamageSource.h"
#include "game/core/battle/Target.h"
#include "game/world/enemies/Ability.h"

namespace tolvane {

class AudioContollerVenicle;
class Doll_Controller;
class HpBar;
class NPC;
class PlayerMovement;
class Weapon;

/// A giant with a shield, which soaks up hits until it breaks. He attacks only with his abilities: a barrage
/// of grenades, and a volley from his gun.
class Boss_Shield final : public Target {
public:
    void Describe(Fields& fields) override;

    bool GetDmg(float dmg, Vec3 fromPos) override;
    void BattleMode(bool on) override;
    void Stun(Vec3 pos, float delay) override;
    /// Lets a running ability finish first, and takes the place of a reset that is still waiting.
    Task ResetEnemy(bool stun, float delay) override;
    void Sel(bool v) override;

    float distance = 0.0f;  ///< He stays where he is to attack a target within this.
    Ref<Weapon> weapon;
    Ref<Weapon> secondWeapon;  ///< The shield.
    Ref<NavAgent> meshAgent;
    Ref<Animator> animator;
    List<AbilityAsset> myAbilities;

private:
    /// A grenade of a barrage. It is only for show: the warning on its spot does the harm.
    struct Lob {
        Vec3 spot;
        Ref<Entity> prop;
    };

    void OnStart() override;
    void Update() override;

    void GameOver(DamageSource source);
    Task ResetPosition(bool refind);
    Task Reel(CancelToken token, float seconds);
    void DropWeapon();
    void Die(Vec3 fromPos);
    void Halt();

    // Attacking, in BossAbilities.cpp. An ability sits out each of its waits even when it is cancelled, and
    // then clears up after itself.
    Task AbilityTimer(CancelToken token);
    /// Chooses the target of an ability that is due, and answers how far away that is.
    float TakeTarget(AbilityAsset ab);
    void MoveIntoRange(AbilityAsset ab);
    Task Ability(CancelToken token, AbilityAsset ab);
    Task Barrage(CancelToken token, AbilityAsset ab, Ref<NPC> ally);
    Lob TakeGrenade(AbilityAsset ab, Vec3 target);
    void Throw(const Lob& lob);
    Task Volley(CancelToken token, AbilityAsset ab, Ref<NPC> ally);
    Task Spray(CancelToken token, AbilityAsset ab, Ref<Transform> target);
    void HoldGunAt(Ref<Transform> slot);
    void LowerGun();

    Ref<Outline> outline;
    Ref<HpBar> hpBar;
    Ref<Transform> enemyCenter;
    Ref<Transform> backPackTr;
    Ref<Transform> handSlotTr;
    Ref<Transform> shootTr;
    Ref<AudioContollerVenicle> audioController;
    Asset<AudioClip> shieldSound;
    Asset<AudioClip> deathSound;

    Ref<Doll_Controller> dollController;
    Ref<PlayerMovement> playerMovement;
    Ref<NPC> targetNpc;
    Vec3 initPos;  ///< His post.
    float walkSpeed = 0.0f;
    bool _shootBool = false;
    bool _useAbility = false;
    List<float> _abilityTimers;
    Tween turning;
    CancelSource skillToken;
    CancelSource shootToken;
    CancelSource resetToken;
};

}  // namespace tolvane
