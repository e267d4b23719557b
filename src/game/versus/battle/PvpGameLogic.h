#pragma once

#include "game/core/battle/ITarget.h"
#include "game/core/data/NetworkData.h"

namespace tolvane {

class LandMine;
class NPC_pvp;
class Player;
class PlayerAI;
struct BuildingSO;

/// Runs a versus battle: it builds both bases from their records, sets off the mines, gives out targets, and
/// ends the battle when one of the two soldiers falls.
class PvpGameLogic final : public Component {
public:
    void Describe(Fields& fields) override;

    /// The nearest unit of the other side within reach, or else that side's soldier, or none.
    Ref<ITarget> GetTarget(const NPC_pvp& u) const;
    Ref<ITarget> GetTarget(const PlayerAI& u) const;

    Ref<Player> player;
    Ref<PlayerAI> enemy;
    // The living units, and the mines that have not gone off.
    List<Ref<NPC_pvp>> playerAlly;
    List<Ref<NPC_pvp>> enemyAlly;
    List<Ref<LandMine>> playerMines;
    List<Ref<LandMine>> enemyMines;
    bool finished = false;  ///< Set by the first end, be that a fall or the player's leaving.

private:
    void OnCreate() override;
    void OnDestroy() override;

    Task Begin();
    /// Places one building a frame.
    Task GenerateBase(NetworkData data, bool isPlayer);
    void Enlist(Entity& placed, const BuildingSO& building, bool isPlayer);
    void NameEnemy() const;
    Task CheckGame();
    /// Ends the battle if a soldier has fallen.
    void CheckSoldiers();
    void Finish(bool plWin);

    // What the stored positions are relative to.
    Ref<Transform> playerRootTr;
    Ref<Transform> enemyRootTr;
};

}  // namespace tolvane
