#pragma once

#include "engine/audio/AudioSource.h"
#include "game/core/battle/ITarget.h"
#include "game/world/allies/Grenadier.h"

namespace tolvane {

class Player;

/// A captive, and once he is freed an ally: he keeps his place beside the player, takes cover when the player
/// does, and throws at the nearest enemy.
class NPC final : public Grenadier {
public:
    enum class NpcStage { none, disabled, ally };

    void Describe(Fields& fields) override;

    /// Recruits him.
    void ActivateNPC(NpcStage stg, Ref<Player> pl);
    void AddExp(int amount) override;
    void GetDmg(float amount, Vec3 pos);
    /// Heads for his place in the formation, unless he has something better to do.
    void UpdatePosition();
    /// The player has taken cover, or left it.
    void LookingForDef(bool value);
    /// He looks for a target of his own while the player has one, which is `obj`.
    void UpdateTarget(Ref<ITarget> obj);
    void ActivateSlowMo(bool value);

    float visionDist = 8.0f;
    float attackDist = 12.0f;    ///< Half as far again from a cover.
    float explosionDist = 2.0f;  ///< Multiplies the radius of his blasts.
    float dmgMultiplyer = 1.0f;
    int npcLevel = 1;
    int npcExp = 0;  ///< Toward the next level.
    int num = 0;     ///< His place in the formation, from 1; -1 when it had none left for him.
    NpcStage npcStage = NpcStage::none;
    Ref<ITarget> target;
    bool inDef = false;  ///< He has reached his cover.

private:
    void OnStart() override;
    void Update() override;

    void AnimateRun();
    Vec3 SlotPoint() const;
    float Range() const;
    Ref<ITarget> ClosestTarget() const;
    /// Replaces a target that is dead or gone, and answers whether he has one.
    bool KeepTarget();
    Vec3 TargetPosition() const { return target->myTr()->Position(); }

    Task Follow();
    bool HasTargetInReach() const;
    /// Closes in on a target that is out of range, and answers whether there is one in range.
    bool WatchFromCover();
    Task TakeCover();
    void LeaveCover();
    Task Attack();
    void LevelUp();
    Task Die();

    float animationSpeed = 2.0f;  ///< How fast the run follows his speed.
    Ref<AudioSource> aS;          ///< His shout on joining.

    Ref<Player> player;
    Ref<Defensive> def;
    bool _lookingForDef = false;
    bool _attacking = false;
    float _targetAnim = 0.0f;
    float _timer = 0.0f;  ///< Seconds since he last looked for a target.
    float _speed = 0.0f;  ///< His pace, smoothed.
    CancelSource life;    ///< Ends his following and attacking.
};

}  // namespace tolvane
