#pragma once

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/models/Model.h"
#include "engine/navigation/NavAgent.h"
#include "game/core/battle/Target.h"

namespace tolvane {

class AudioContollerVenicle;
class Doll_Controller;
class HpBar;
class ModelCombiner;
class PvpGameLogic;
class Weapon;
struct UnitSO;

/// A gunner of a versus base. He walks up to the nearest of the other side and fires, and runs home when that
/// takes him too far.
class NPC_pvp final : public Target {
public:
    void Describe(Fields& fields) override;

    /// Sends a unit that has just been placed into the battle; `isAlly` is the player's side.
    void ActivateUnit(Ref<PvpGameLogic> logic, const UnitSO& data, bool isAlly);
    /// Puts the gun of `unitData` in his hands.
    void ActivateWeapon();
    bool CanAttack(Ref<Transform> t) const;
    bool GetDmg(float dmg, Vec3 fromPos) override;

    const UnitSO* unitData = nullptr;
    float distance = 0.0f;  ///< How far he looks for targets.
    Ref<Weapon> weapon;
    Ref<NavAgent> agent;
    Ref<HpBar> hpBar;

private:
    void Update() override;

    void Dress(const UnitSO& data);
    Task Fight(CancelToken token);
    Task MoveTowardsTarget(Ref<ITarget> foe, CancelToken token);
    Task Return(CancelToken token);
    Task Attack(Ref<ITarget> foe, CancelToken token);
    /// Whether the foe lives and is in range. If not, the log is told why.
    bool MayFireAt(Ref<ITarget> foe, std::string_view outOfRangeNote) const;
    Task TurnTo(Ref<ITarget> foe, CancelToken token);
    void Fire(CancelToken token);
    void DropWeapon();
    void Die(Vec3 fromPos);
    void ActivateDoll(Vec3 pos, Vec3 pow);

    float turnSpeed = 360.0f;  ///< Degrees a second.
    Ref<Animator> anim;
    Ref<ModelCombiner> modelCombiner;
    Ref<AudioContollerVenicle> audioController;
    float voiceVolume = 1.0f;  ///< How loud he is, before his footsteps turn his source down.
    Ref<Doll_Controller> dollController;
    Ref<Transform> enemyCenter;  ///< Where his coins appear.
    Ref<Transform> handTr;
    Ref<Model> figure;
    Repaints enemyColors;  ///< What the figure wears on the opponent's side.
    Asset<AudioClip> hitSound;
    Asset<AudioClip> deathSound;

    Ref<PvpGameLogic> gameLogic;
    Ref<ITarget> target;
    bool _shootBool = false;  ///< An attack is running.
    Vec3 _initPos;            ///< His home.
    float _initAngle = 0.0f;
    CancelSource cts;
};

}  // namespace tolvane
