#pragma once

#include "game/core/battle/GameLogic.h"
#include "game/core/data/ItemSO.h"

namespace tolvane {

/// One explosion of a grenade, or one tick of its cloud. It does not know who threw: whatever it achieves
/// counts for the player.
class Blast {
public:
    Blast(GameLogic& hub, Vec3 pos, const Granade& granade);

    /// Answers whether it killed. If so, `exp` is told the experience.
    bool Resolve(const GameLogic::Credit& exp);

private:
    using Kind = WeaponDataSO::GrandeType;

    float DistanceTo(const Component& victim) const { return Distance(victim.transform->Position(), pos); }

    void BreakDestructibles();
    void HitTargets();
    /// Each answers whether it killed.
    bool HitVehicle(Target& vehicle);
    template <class Soldier>
    bool HitSoldier(Soldier& soldier);
    /// What is left of `full` at this distance, which is added to the damage dealt.
    float Deal(float full, float distance);

    void ReportKills(const GameLogic::Credit& exp) const;
    void ReportDamage() const;
    void HitPlayer() const;

    GameLogic& hub;
    const Vec3 pos;
    const Granade& granade;
    const Kind kind;

    int soldierKills = 0;
    int vehicleKills = 0;
    int experience = 0;
    float damageDealt = 0.0f;
};

}  // namespace tolvane
