#pragma once

#include "engine/physics/Collider.h"
#include "game/core/battle/ITarget.h"
#include "game/core/data/NetworkData.h"
#include "game/world/allies/Grenadier.h"

namespace tolvane {

class BaseBuilding;
class Granade;
class PvpGameLogic;

/// Stands in for the other player in a versus battle. He throws the grenades that player had equipped, uses
/// the base's covers and dodges. His main loop, his dodges and his stuns run side by side.
class PlayerAI final : public Grenadier, public ITarget {
public:
    static constexpr float kHitPoints = 200.0f;

    PlayerAI() { hp = maxHp = kHitPoints; }

    void Describe(Fields& fields) override;

    Ref<Transform> myTr() const override { return IsAlive() ? transform : nullptr; }
    bool IsAlive() const override { return Grenadier::IsAlive(); }
    float radius() const override { return 2.0f; }
    float weight() const override { return 4.0f; }
    Vec3 offsetMove() const override { return agent->Velocity(); }
    void ActivateTarget() override {}
    void DeactivateTarget() override {}
    void AddExp(int /*amount*/) override {}

    /// Starts his fight, once both bases stand.
    void LoadPlayerAI(const NetworkData& data, Ref<PvpGameLogic> pvp);
    /// True for the one hit that kills.
    bool GetDmg(float amount, Vec3 pos);
    /// Sends him reeling for `shockTime` seconds.
    void Stun(Vec3 pos, float shockTime);
    /// Whether something solid stands on the way there.
    bool CheckObstacleInPath(Vec3 destination) const;

    float distance = 12.0f;  ///< How far he looks for targets.
    Ref<Collider> myCollider;
    List<Ref<Granade>> myWeapons;  ///< The models in his hand; once he is loaded, one for each equipped slot.
    Ref<BaseBuilding> baseB;
    List<Ref<Defensive>> myDefs;  ///< The covers of his base. He takes each at most once.
    Ref<Defensive> usedDef;
    CancelSource cts;  ///< Ends his fight.
    bool stunned = false;
    bool avaide = false;  ///< A dodge is running.

private:
    enum class Move { approach, wander, cover, retreat };
    enum class WhenStunned { reel, stand };

    void OnCreate() override;
    void Update() override;

    Task UpdateGranade(List<int> equipment);
    Task Attack(CancelToken token);
    Task Search(CancelToken token);
    Task MakeMove(Move move, CancelToken token);
    Move DrawMove() const;
    Vec3 ApproachPoint() const;
    Vec3 WanderPoint() const;
    Task ThrowWhatIsReady(CancelToken token);
    Task Throw(int id, Ref<ITarget> foe, CancelToken token);
    void TurnAndRelease(int id, Vec3 facing, Vec3 aim);

    /// A grenade with the radius `d` is flying `range` far, to `pos`.
    Task CheckGranade(float d, Vec3 pos, float range, CancelToken token);
    Task Dodge(Vec3 pos, CancelToken token);
    Task FindDef(CancelToken token);
    Task GoDef(Ref<Defensive> def, CancelToken token);
    Task GoTo(Vec3 pos, CancelToken token);
    /// Ends on arrival, or when he has not got any nearer for a while.
    Task WalkTo(Vec3 point, WhenStunned whenStunned, CancelToken token);
    Task StandStunned(CancelToken token);
    bool HasReached(Vec3 point) const { return DistanceTo(point) <= agent->stoppingDistance; }
    void InDef(bool value);
    void LeaveCover();
    Task Restore(float shockTime);

    Vec2 fleeDistance{2.0f, 5.0f};   ///< The shortest and the longest dodge.
    Vec2 reactionTime{0.75f, 2.0f};  ///< Tenths of a second for each unit that a grenade flies.

    Ref<PvpGameLogic> gameLogic;
    Ref<ITarget> target;
    List<double> myTimers;  ///< When each of `myWeapons` was last thrown, on the game's clock.
};

}  // namespace tolvane
