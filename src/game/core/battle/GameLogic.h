#pragma once

#include <functional>

#include "game/core/battle/DamageSource.h"
#include "game/core/battle/IDestoyable.h"
#include "game/core/battle/InterestArea.h"
#include "game/core/battle/Target.h"

namespace tolvane {

class Defensive;
class EnemyZone;
class Granade;
class InterestChecker;
class NPC;
class PathCreator;
class Player;
class PlayerAI;
class PlayerAttack;
class PvpGameLogic;
class Shell;
class TargetGroup;

/// The hub of a battle. It knows who takes part, answers who is closest, flies the shots, resolves the blasts
/// and leads the player from zone to zone.
class GameLogic final : public Component {
public:
    using InterestArea = tolvane::InterestArea;
    using Credit = std::function<void(int amount)>;

    static constexpr int kMostAllies = 4;

    static inline Ref<GameLogic> init;

    void Describe(Fields& fields) override;

    /// Answers the new number of allies, which is the newcomer's place in the formation; -1 when it is full.
    int AddNpc(Ref<NPC> npc);
    void RemNpc(Ref<NPC> npc);
    void KillEnemy(const Target::EnemyInfo& info);
    void SwitchGranade(int id);

    /// The nearest living target of the other side within `checkDist`, or none.
    Ref<ITarget> GetClosestTarget(Vec3 pos, float checkDist, bool allyOwner) const;
    /// The nearest free cover that is worth the run, or none.
    Ref<Defensive> GetClosestDef(Vec3 pos) const;
    /// The first living ally, not the nearest, that is further than `minDist` and nearer than `d`.
    Ref<NPC> GetClosestAlly(Vec3 position, float d, float minDist) const;
    /// The origin when there is no such point within `dist`.
    static Vec3 GetClosestNavMeshPoint(Vec3 pos, float dist = 2.0f, int area = -1);
    /// The other player's soldier; none outside a versus battle.
    Ref<PlayerAI> Opponent() const;

    /// After a moment, sets every standing cover to this share of its full hit points.
    Task UpdateAllDefs(float percents);
    /// Sends the living enemies back to the fight after a revive.
    void ReloadEnemyes();
    /// Keeps the guide line on the next place to go while the fighter has nothing to aim at.
    Task UpdatePath();

    /// Applies the grenade's blast, and answers whether it killed. If so, `exp` is told the experience.
    bool DoExplosion(const Credit& exp, Vec3 pos, const Granade& granade);
    /// Drops coins at `pos` after a moment: surely with `spawn`, else by chance. `count`, which may be empty,
    /// is told the worth of one.
    Task SpawnItems(Credit count, float delay, Ref<Transform> pos, bool spawn);

    bool pvpMode = false;
    List<Ref<EnemyZone>> myZones;  ///< In the order they are played.
    List<Ref<Target>> myTargets;   ///< The dead and the destroyed stay listed.
    List<Ref<NPC>> myAlly;
    List<Ref<Defensive>> allDefs;  ///< Those that stand.
    List<Ref<IDestoyable>> allDestrs;
    List<Ref<Shell>> allShels;
    List<Target::EnemyInfo> enemyKilled;

    Ref<Player> player;
    Ref<PlayerAttack> playerAttack;
    Ref<PvpGameLogic> pvpLogic;
    Ref<TargetGroup> targetGroup;
    Ref<InterestChecker> interestChecker;
    Ref<PathCreator> pathCreator;

    int selectedGranade = 0;      ///< The button in use.
    int currentLevel = 0;         ///< The scene's build index.
    float levelStartTime = 0.0f;  ///< On the game's clock.
    Ref<EnemyZone> currZone;      ///< The one that the guide line works for.
    Ref<EnemyZone> enterZone;     ///< The one that the fighter entered last.

    Event<Ref<NPC>> e_npcAdd;
    Event<Ref<NPC>> e_npcRem;
    Event<bool> e_playerInDef;
    Event<DamageSource> e_gameOver;
    Event<> e_killEnemy;
    Event<> e_switchWeapon;
    /// The fighter has thrown: the blast's radius, the landing point, and how far that is from him.
    Event<float, Vec3, float> e_granadeDrop;

private:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

    void ChainZones();
    bool IsFighting() const;
    void ShowWay();
    /// Moves the shot on, hurts the first that it touches, and answers whether there was one.
    bool Fly(Shell& shell);
};

}  // namespace tolvane
