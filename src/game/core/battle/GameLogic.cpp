/*
 * Runs a battle through one shared object, `init`, whose lists of targets, allies, covers and
 * shots other code fills and reads. OnCreate looks up the player and the helpers; OnStart then
 * links the zones and hands them to the progress display. Update moves the active shots and drops
 * those that hit something. Beside it, UpdatePath keeps redrawing the guide line and begins afresh
 * when enterZone changes. Versus mode adds the opponent as a target and changes whom a shot can
 * hurt.
 */
#include "game/core/battle/GameLogic.h"

#include "engine/navigation/NavMesh.h"
#include "engine/scene/Scenes.h"
#include "game/core/battle/Blast.h"
#include "game/core/battle/Defensive.h"
#include "game/core/battle/Money.h"
#include "game/core/battle/PathCreator.h"
#include "game/core/battle/TargetGroup.h"
#include "game/core/data/GameData.h"
#include "game/core/data/Music.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerAttack.h"
#include "game/core/player/PlayerMovement.h"
#include "game/ui/battle/GUI.h"
#include "game/ui/battle/InterestChecker.h"
#include "game/ui/battle/ProgressUI.h"
#include "game/versus/battle/NPC_pvp.h"
#include "game/versus/battle/PlayerAI.h"
#include "game/versus/battle/PvpGameLogic.h"
#include "game/world/allies/NPC.h"
#include "game/world/enemies/Shell.h"
#include "game/world/zones/EnemyZone.h"
#include "game/world/zones/NextZone.h"

namespace tolvane {
namespace {

const RegisterComponents<GameLogic> registered;

constexpr float kFurthestTarget = 100.0f;
constexpr float kFurthestCover = 15.0f;
constexpr float kShotReach = 0.45f;  ///< In the ground plane.
constexpr float kReloadEnemiesSeconds = 1.0f;
constexpr auto kCoverRefreshDelay = 1000ms;
constexpr auto kGuideDelay = 200ms;
constexpr auto kGuidePeriod = 1000ms;

constexpr auto kCoinDelay = 1000ms;
// Ranges leave out their upper end. A chance drop that draws no coins, or fewer, leaves none.
constexpr int kFewestSureCoins = 1;
constexpr int kFewestChanceCoins = -4;
constexpr int kCoinsEnd = 4;
constexpr int kLeastCoinValue = 10;
constexpr int kCoinValueEnd = 20;

float DistanceTo(const Component& component, Vec3 point) {
    return Distance(component.transform->Position(), point);
}

bool Touches(const Shell& shell, const Component& victim) {
    // Height is left out, so only the gap along the ground counts: 0.3 on both axes is about 0.42
    // and touches.
    return (victim.transform->Position() - shell.transform->Position()).Flat().Length() < kShotReach;
}

template <class Victim>
void Hit(Shell& shell, Victim& victim) {
    // The shell's dmg and position are read after the release, so ReleseShell has to leave both as
    // they are.
    shell.ReleseShell();
    victim.GetDmg(shell.dmg, shell.transform->Position());
}

/// Hurts the first of the units that the shot touches, and answers whether there was one.
template <class Unit>
bool StrikeAny(Shell& shell, const List<Ref<Unit>>& units) {
    // Takes the first match in list order, not the nearest, so one shot hurts one unit at most.
    const auto victim = std::ranges::find_if(
        units, [&](const Ref<Unit>& unit) { return unit && unit->hp >= 0.0f && Touches(shell, *unit); });
    if (victim == units.end()) {
        return false;
    }
    Hit(shell, **victim);
    return true;
}

bool StrikeOpponent(Shell& shell, Ref<PlayerAI> opponent) {
    if (!opponent || !Touches(shell, *opponent)) {
        return false;
    }
    Hit(shell, *opponent);
    return true;
}

bool StrikePlayer(Shell& shell, Ref<Player> player) {
    if (!player || !Touches(shell, *player)) {
        return false;
    }
    shell.ReleseShell();
    player->playerMovement->GetHit(shell.dmg, DamageSource::shootFail);
    return true;
}

}  // namespace

void GameLogic::Describe(Fields& fields) {
    fields.Optional("pvpMode", pvpMode);
    fields.Optional("myZones", myZones);
}

int GameLogic::AddNpc(Ref<NPC> npc) {
    // With four allies the newcomer is neither listed nor announced. Otherwise the count after
    // adding is his place: the third to join gets 3.
    if (myAlly.Count() >= kMostAllies) {
        return -1;
    }
    // Listed before the event, so that listeners to e_npcAdd already find him in myAlly.
    myAlly.push_back(npc);
    e_npcAdd.Raise(npc);
    e_playerInDef.Subscribe(npc.Get(), &NPC::LookingForDef);
    return myAlly.Count();
}

void GameLogic::RemNpc(Ref<NPC> npc) {
    if (myAlly.empty()) {
        return;
    }
    e_playerInDef.Unsubscribe(npc.Get());
    // Raised while he is still in myAlly; he is taken out only afterwards.
    e_npcRem.Raise(npc);
    myAlly.Remove(npc);
}

void GameLogic::KillEnemy(const Target::EnemyInfo& info) {
    e_killEnemy.Raise();
    enemyKilled.push_back({.enemyIcon = info.enemyIcon});
}

void GameLogic::SwitchGranade(int id) {
    selectedGranade = id;
    e_switchWeapon.Raise();
}

Ref<ITarget> GameLogic::GetClosestTarget(Vec3 pos, float checkDist, bool allyOwner) const {
    Ref<ITarget> closest;
    // Serves as both the limit and the best distance so far. With a checkDist of 30 and targets at
    // 20, 25 and 12, it goes from 30 to 20, stays there, and ends at 12. On a tie the earlier
    // candidate stays.
    float nearest = std::min(checkDist, kFurthestTarget);
    const auto consider = [&](auto candidate) {
        if (const float distance = DistanceTo(*candidate, pos); distance < nearest) {
            nearest = distance;
            closest = candidate;
        }
    };
    for (const Ref<Target>& target : myTargets) {
        // The dead stay in myTargets, so hp has to be tested here.
        if (target && target->hp > 0.0f && target->ally != allyOwner) {
            consider(target);
        }
    }
    // TransformOf gives none both for a missing opponent and for one with nothing left to follow,
    // so a single test covers the two.
    if (const Ref<PlayerAI> opponent = Opponent(); TransformOf(opponent)) {
        consider(opponent);
    }
    return closest;
}

Ref<Defensive> GameLogic::GetClosestDef(Vec3 pos) const {
    Ref<Defensive> closest;
    float nearest = kFurthestCover;
    for (const Ref<Defensive>& cover : allDefs) {
        // Collapse takes a cover out of allDefs, so its hit points need no test here.
        if (cover && !cover->busy && DistanceTo(*cover, pos) < nearest) {
            nearest = DistanceTo(*cover, pos);
            closest = cover;
        }
    }
    return closest;
}

Ref<NPC> GameLogic::GetClosestAlly(Vec3 position, float d, float minDist) const {
    for (const Ref<NPC>& ally : myAlly) {
        if (ally && ally->hp > 0.0f) {
            if (const float distance = DistanceTo(*ally, position); distance < d && distance > minDist) {
                return ally;
            }
        }
    }
    return nullptr;
}

Vec3 GameLogic::GetClosestNavMeshPoint(Vec3 pos, float dist, int area) {
    return NavMesh::Sample(pos, dist, area).value_or(kZero);
}

Ref<PlayerAI> GameLogic::Opponent() const {
    return pvpMode && pvpLogic ? pvpLogic->enemy : nullptr;
}

Task GameLogic::UpdateAllDefs(float percents) {
    co_await Wait(kCoverRefreshDelay);
    // A copy, so that none is passed over when another collapses meanwhile.
    const List<Ref<Defensive>> covers = allDefs;
    for (const Ref<Defensive>& cover : covers) {
        if (cover) {
            cover->UpdateHP(percents);
        }
        // One cover a frame, so ten covers take ten frames. One that collapses in the meantime is
        // left alone by UpdateHP itself.
        co_await NextFrame();
    }
}

void GameLogic::ReloadEnemyes() {
    for (int index = 0; index < myTargets.Count(); ++index) {
        if (const Ref<Target> target = myTargets[index]; target && target->hp > 0.0f) {
            target->ResetEnemy(false, kReloadEnemiesSeconds);
        }
    }
}

// currZone holds the zone that this run works for. When enterZone moves on, the two differ, the
// loops end, and the last lines start a new run for the new zone. Without a zone, after a finished
// boss zone, or once the player is gone, no new run follows.
Task GameLogic::UpdatePath() {
    currZone = enterZone;
    co_await Wait(kGuideDelay);
    while (player && currZone == enterZone) {
        if (!currZone || (currZone->myZone == EnemyZone::ZoneType::boss && currZone->finished)) {
            co_return;
        }
        while (IsFighting() && currZone == enterZone) {
            // The wait comes before the hiding, so the line stays up for another second after a
            // fight is noticed.
            co_await Wait(kGuidePeriod);
            pathCreator->HidePath();
        }
        // Tested again because the waits above may have outlasted the player, whose transform
        // ShowWay reads. Redrawing every second lets the line follow him as he walks.
        if (player && !IsFighting()) {
            ShowWay();
            co_await Wait(kGuidePeriod);
        }
    }
    if (player) {
        UpdatePath();
    }
}

bool GameLogic::DoExplosion(const Credit& exp, Vec3 pos, const Granade& granade) {
    return Blast(*this, pos, granade).Resolve(exp);
}

Task GameLogic::SpawnItems(Credit count, float /*delay*/, Ref<Transform> pos, bool spawn) {
    const bool lucky = Random().Range(0.0f, 1.0f) < GameData::init->settings->itemsSpawnFromEnemy;
    if (!spawn && !lucky) {
        co_return;
    }
    co_await Wait(kCoinDelay);
    // A sure drop draws 1 to 3 coins. A chance drop draws from -4 to 3, eight values of which
    // three give coins.
    const int coins = Random().Range(spawn ? kFewestSureCoins : kFewestChanceCoins, kCoinsEnd);
    // The product goes to Scatter as the worth of each coin: 3 coins with a draw of 15 are worth
    // 45 apiece.
    const int worth = coins * Random().Range(kLeastCoinValue, kCoinValueEnd);
    if (count) {
        count(worth);
    }
    // Either may have gone during the wait.
    if (coins >= 1 && pos && player) {
        Money::Scatter(pos->Position(), coins, worth, player->transform);
    }
}

void GameLogic::OnCreate() {
    // Covers add themselves through `init` in their OnStart, so it has to be set by then.
    init = this;
    player = World::Find<Player>();
    playerAttack = World::Find<PlayerAttack>();
    targetGroup = World::Find<TargetGroup>();
    pathCreator = entity->Get<PathCreator>();
    interestChecker = entity->Get<InterestChecker>();
    pvpLogic = entity->Get<PvpGameLogic>();
    currentLevel = Scenes::ActiveIndex();

    // In a level that begins with training, the tutorial has the line.
    if (!myZones.empty() && myZones.front()->myZone != EnemyZone::ZoneType::trening) {
        // Must be set before UpdatePath, which gives up when it finds no zone.
        enterZone = myZones.front();
        UpdatePath();
    }
}

void GameLogic::OnStart() {
    if (pvpMode) {
        GUI::inst->progressUI->entity->SetActive(false);
    } else {
        ChainZones();
        GUI::inst->progressUI->LoadInfo(myZones);
    }
    levelStartTime = static_cast<float>(Clock::Now());
    GameData::init->music->Game();
}

void GameLogic::Update() {
    // Shots move by a fixed step that takes no account of time, so without this test they would
    // fly on while the clock stands still.
    if (Clock::Scale() == 0.0f) {
        return;
    }
    // The index moves on only when the shot stays. If the one at 2 is removed, the one from 3
    // slides into its place and is looked at next.
    for (int index = 0; index < allShels.Count();) {
        const Ref<Shell> shell = allShels[index];
        if (shell && shell->_activated && Fly(*shell)) {
            allShels.Remove(shell);
        } else {
            ++index;
        }
    }
}

// Each zone's ID is its place in myZones. Of three zones, 0 leads to 1 and 1 to 2, while the last
// one's nextBattleZone is not touched.
void GameLogic::ChainZones() {
    for (int index = 0; index < myZones.Count(); ++index) {
        myZones[index]->zoneID = index;
        if (myZones.HasIndex(index + 1)) {
            myZones[index]->nextBattleZone = myZones[index + 1];
        }
    }
}

bool GameLogic::IsFighting() const {
    return playerAttack && playerAttack->myTarget;
}

void GameLogic::ShowWay() {
    // An unfinished zone is itself the goal. A finished one leads to its nextZone if it has one,
    // else to the next battle zone; with neither, the line is left as it was.
    Ref<Component> goal = enterZone;
    if (enterZone->finished) {
        goal = enterZone->nextZone ? Ref<Component>(enterZone->nextZone) : enterZone->nextBattleZone;
    }
    if (goal) {
        pathCreator->CreatePath(player->transform, goal->transform);
    }
}

bool GameLogic::Fly(Shell& shell) {
    // A step a frame, whatever the frame's time: bullets keep their pace in slow motion.
    const Vec3 step = shell.transform->Forward() * GameData::init->settings->bulletSpeed;
    shell.transform->SetPosition(shell.transform->Position() + step);

    if (!pvpMode) {
        // The allies are tested first, and a hit there ends the test, so the same shot never hurts
        // the player as well. Targets are not tested on this path.
        return StrikeAny(shell, myAlly) || StrikePlayer(shell, player);
    }
    // In versus mode the shell's side picks the victims: an ally's shot is tested against the
    // opponent and his soldiers, any other against the player and his.
    if (shell.ally) {
        return StrikeAny(shell, pvpLogic->enemyAlly) || StrikeOpponent(shell, pvpLogic->enemy);
    }
    return StrikeAny(shell, pvpLogic->playerAlly) || StrikePlayer(shell, player);
}

}  // namespace tolvane
