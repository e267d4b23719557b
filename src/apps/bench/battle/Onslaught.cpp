/*
 * Stages a fight and keeps it at a steady strength for as long as Step is called. The constructor
 * loads the scene, waits for the allies, plays a warm-up through the same Step and then checks the
 * numbers. Soldiers pass through two queues: they join the back of standing, are felled from its
 * front, and move to fallen, whose oldest entries are destroyed.
 */
#include "apps/bench/battle/Onslaught.h"

#include "engine/scene/Scenes.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/battle/Pool.h"
#include "game/core/data/GameData.h"
#include "game/core/player/Granade.h"
#include "game/core/player/Player.h"
#include "game/world/allies/NPC.h"
#include "game/world/enemies/Doll_Controller.h"
#include "game/world/enemies/EnemySoldier.h"
#include "game/world/enemies/Weapon.h"

namespace tolvane::bench {
namespace {

constexpr std::array kKinds{"enemies/rifleman", "enemies/scout", "enemies/breacher", "enemies/heavy"};
constexpr int kRagdolls = 10;
/// Each blast fells a soldier, so a ragdoll is cleared away before it has come to rest.
constexpr Seconds kBlastPeriod = 0.25s;
// At one soldier every quarter of a second this fells about 24, well over the ragdolls that
// CheckStrength asks for.
constexpr Seconds kWarmUp = 6s;

constexpr int kFrag = 0;
constexpr float kDropHeight = 4.0f;
/// More than anyone can lose in one frame.
constexpr float kAmpleHp = 10'000.0f;

// The yard.
constexpr float kPatrolSouth = 264.0f;
constexpr float kPatrolNorth = 280.0f;
// New soldiers appear 7 beyond the northern end of the player's walk.
constexpr float kEntrance = 287.0f;
constexpr float kHalfWidth = 8.0f;

GameLogic& Hub() {
    return *GameLogic::init;
}

template <class Fighter>
void Heal(Fighter& fighter) {
    fighter.hp = fighter.maxHp = kAmpleHp;
}

}  // namespace

Onslaught::Onslaught(Playtest& playtest, int soldiers)
    : playtest(playtest), thumbs(playtest), soldiers(soldiers) {
    GameData::StartWithoutBoot();
    Scenes::LoadNow("Onslaught");
    // The scene's own soldiers head the queue, so they fall before any reinforcement.
    std::ranges::copy(World::FindAll<EnemySoldier>(), std::back_inserter(standing));
    // Step is not running yet, so the healing has to happen in the condition.
    playtest.WaitUntil("the allies to join", [this] {
        HealEverybody();
        return Hub().myAlly.Count() == GameLogic::kMostAllies;
    });
    for (const double end = Clock::RealNow() + kWarmUp.count(); Clock::RealNow() < end;) {
        Step();
    }
    CheckStrength();
}

void Onslaught::Step() {
    HealEverybody();
    if (Clock::RealNow() >= nextBlast) {
        // Counted from now and not from when the blast was due, so a late one is not followed by
        // another in a hurry.
        nextBlast = Clock::RealNow() + kBlastPeriod.count();
        // The order matters: the grenade is aimed at the front of the queue, FellSoldier then
        // removes that soldier, and Reinforce fills the gap.
        DropGrenade();
        FellSoldier();
        Reinforce();
    }
    Patrol();
    playtest.Step();
}

// Kinds take turns: arrivals 0 to 3 go through the four in order and arrival 4 is a rifleman
// again. The first call may add many at once, later ones replace the fallen.
void Onslaught::Reinforce() {
    while (std::ssize(standing) < soldiers) {
        const auto kind = Template<EnemySoldier>::Named(kKinds.at(arrivals++ % kKinds.size()));
        standing.push_back(kind.Spawn(Vec3{Random().Range(-kHalfWidth, kHalfWidth), 0.0f, kEntrance}));
        standing.back()->BerserkToTarget(Hub().player);
    }
}

void Onslaught::HealEverybody() const {
    Heal(*Hub().player);
    for (const Ref<NPC>& ally : Hub().myAlly) {
        Heal(*ally);
    }
    // Empty entries and the dead are passed over, so the fallen get no hp back.
    for (const Ref<Target>& target : Hub().myTargets) {
        if (target && target->IsAlive()) {
            Heal(*target);
        }
    }
}

void Onslaught::DropGrenade() const {
    const Ref<Granade> granade = Pool::instance->InstantiateGranade(kFrag);
    granade->Launch(Hub().player->entity, standing.front()->transform->Position() + kUp * kDropHeight, kZero);
    granade->Activate(nullptr, 1.0f, 1.0f);
}

void Onslaught::FellSoldier() {
    EnemySoldier& soldier = *standing.front();
    standing.pop_front();
    // Body and gun are noted before the hits land, while he still has the weapon.
    fallen.push_back({soldier.entity, soldier.weapon->entity});
    while (soldier.IsAlive()) {  // His armour may take the first hit.
        soldier.GetDmg(kAmpleHp, soldier.transform->Position() - kForward);
    }
    // The newest is still flinching, and is no ragdoll yet.
    if (std::ssize(fallen) > kRagdolls + 1) {
        // The twelfth entry pushes out the oldest, which leaves ten ragdolls and the newest.
        fallen.front().gun->Destroy();
        fallen.front().body->Destroy();
        fallen.pop_front();
    }
}

// Between the two ends the heading stays as it was. Past 280 he turns south and keeps going until
// he is below 264.
void Onslaught::Patrol() {
    const float z = Hub().player->transform->Position().z;
    if (z < kPatrolSouth || z > kPatrolNorth) {
        heading = z < kPatrolSouth ? kForward : -kForward;
    }
    thumbs.Steer(heading);
}

void Onslaught::CheckStrength() const {
    const auto ragdolls = std::ranges::count_if(
        World::FindAll<Doll_Controller>(), [](const Ref<Doll_Controller>& doll) { return doll->activated; });
    const auto enemies = std::ranges::count_if(World::FindAll<Target>(),
                                               [](const Ref<Target>& target) { return target->IsAlive(); });
    constexpr int kTankAndBoss = 2;
    // Ragdolls may be more than ten, but the living must match exactly: 30 soldiers need a count
    // of 32.
    if (ragdolls < kRagdolls || enemies != soldiers + kTankAndBoss) {
        throw std::runtime_error(Concat("the fight has ", enemies, " enemies and ", ragdolls, " ragdolls"));
    }
}

}  // namespace tolvane::bench
