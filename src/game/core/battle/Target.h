#pragma once

#include "engine/widgets/Picture.h"
#include "game/core/battle/ITarget.h"

namespace tolvane {

/// The base of every enemy and of every unit of a versus base: what blasts, zones and the camera treat alike.
class Target : public Component, public ITarget {
public:
    enum class Type { soldier, venicle, building };

    struct EnemyInfo {
        void Describe(Fields& fields);

        Picture enemyIcon;  ///< Stands for the kill in the victory window.
        float radius = 2.0f;
        float weight = 1.0f;
    };

    void Describe(Fields& fields) override;

    Ref<Transform> myTr() const override { return GetTr(); }
    bool IsAlive() const final { return hp > 0.0f; }
    float radius() const final { return enemyInfo.radius; }
    float weight() const final { return enemyInfo.weight; }
    Vec3 offsetMove() const final { return iMove; }
    void ActivateTarget() final { Sel(true); }
    void DeactivateTarget() final { Sel(false); }

    virtual Ref<Transform> GetTr() const { return transform; }
    /// True for the one hit that kills.
    virtual bool GetDmg(float /*amount*/, Vec3 /*fromPos*/) { return false; }
    virtual void BattleMode(bool /*on*/) {}
    /// By a shock blast at `pos`, for `delay` seconds.
    virtual void Stun(Vec3 /*pos*/, float /*delay*/) {}
    /// Goes back to fighting after `delay` seconds; `stun` tells what interrupted it.
    virtual Task ResetEnemy(bool stun, float delay);
    /// Shows or hides the mark of the selected target.
    virtual void Sel(bool /*v*/) {}

    float hp = 0.0f;
    float maxHp = 0.0f;  ///< The `hp` it was given, doubled in a hard run.
    int expAdd = 0;      ///< Earned by whoever kills it.
    bool ally = false;   ///< A unit of the player's own base.
    Vec3 iMove;
    EnemyInfo enemyInfo;
    Type myType = Type::soldier;

protected:
    void OnCreate() override;
    /// Joins the battle's targets.
    void OnStart() override;
};

}  // namespace tolvane
