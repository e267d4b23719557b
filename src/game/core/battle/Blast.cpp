/*
 * Works out what one explosion or cloud tick does to all in its reach, and books the result for
 * the player. Resolve first hits destructibles, targets and the opponent, while the counters
 * gather kills, experience and damage. Only then does it report them to missions, totals and
 * music, so that several victims count as one event. The player is hit last, outside those
 * counters.
 */
#include "game/core/battle/Blast.h"

#include "game/core/battle/TargetGroup.h"
#include "game/core/data/GameData.h"
#include "game/core/data/Music.h"
#include "game/core/player/Granade.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerAttack.h"
#include "game/core/player/PlayerMovement.h"
#include "game/ui/battle/GUI.h"
#include "game/versus/battle/PlayerAI.h"
#include "game/world/enemies/Tank.h"

namespace tolvane {
namespace {

using MissionType = Mission::MissionType;

constexpr int kMultiKill = 2;

/// All of it up to one unit away, half at two.
float FallOff(float full, float distance) {
    // The lower bound also keeps a distance of 0 from dividing by zero.
    return full / std::max(distance, 1.0f);
}

void CountKills(MissionType mission, int kills, int& total) {
    if (kills > 0) {
        GameData::init->missions->IncrementMission(mission, kills);
        total = SaturatingAdd(total, kills);
    }
}

}  // namespace

// Holds references to `hub` and `granade`, which must outlive it. The counters are not reset, so
// each blast is resolved once.
Blast::Blast(GameLogic& hub, Vec3 pos, const Granade& granade)
    : hub(hub), pos(pos), granade(granade), kind(granade.dataSO->myType) {}

bool Blast::Resolve(const GameLogic::Credit& exp) {
    if (kind != Kind::poison) {
        hub.targetGroup->ShakeFrom(DistanceTo(*hub.player));
    }
    if (kind == Kind::dmg) {
        BreakDestructibles();
    }
    HitTargets();
    // An opponent already down is passed over, so it is not counted twice. Its death counts as a
    // soldier kill but adds no experience.
    if (const Ref<PlayerAI> opponent = hub.Opponent(); opponent && opponent->hp > 0.0f) {
        soldierKills += HitSoldier(*opponent) ? 1 : 0;
    }

    const bool killed = soldierKills + vehicleKills > 0;
    if (killed) {
        ReportKills(exp);
    }
    // Runs without a kill too, since wounds count towards the damage total.
    ReportDamage();
    HitPlayer();
    return killed;
}

void Blast::BreakDestructibles() {
    // Gathered first, because what breaks changes the list.
    List<Ref<IDestoyable>> reached;
    for (const Ref<IDestoyable>& thing : hub.allDestrs) {
        // Compares the flattened distance, unlike the other checks, and excludes the edge itself.
        // Whatever is reached takes the full soldier damage without fall-off, and none of it
        // enters `damageDealt`.
        if (thing && (thing->myTr()->Position() - pos).Flat().Length() < granade.distance) {
            reached.push_back(thing);
        }
    }
    for (const Ref<IDestoyable>& thing : reached) {
        thing->DealDmg(granade.dmgSoldiers);
        if (thing->lives() <= 0.0f) {
            thing->Destroy(pos);
            hub.allDestrs.Remove(thing);
        }
    }
}

void Blast::HitTargets() {
    for (int index = 0; index < hub.myTargets.Count(); ++index) {
        const Ref<Target> target = hub.myTargets[index];
        // The dead can still be in the list, and hitting them again could count a second kill.
        if (!target || target->hp <= 0.0f) {
            continue;
        }
        const bool isVehicle = target->myType == Target::Type::venicle;
        if (isVehicle ? HitVehicle(*target) : HitSoldier(*target)) {
            ++(isVehicle ? vehicleKills : soldierKills);
            experience += target->expAdd;
        }
    }
}

bool Blast::HitVehicle(Target& vehicle) {
    const Ref<Tank> tank = vehicle.entity->Get<Tank>();
    if (kind != Kind::dmg || !tank) {
        return false;
    }
    // Each part in reach takes its own hit: at full damage 100, parts at distances 1 and 2 take
    // 100 and 50. However many of them report a kill, the vehicle counts once. A missing part gets
    // an endless distance and so falls out of reach.
    bool killed = false;
    for (const Ref<Collider>& part : tank->myColliders) {
        const float distance = part ? Distance(part->WorldBounds().ClosestPoint(pos), pos) : kInfinity;
        if (distance <= granade.distance) {
            killed |= vehicle.GetDmg(Deal(granade.dmgVenicles, distance), pos);
        }
    }
    return killed;
}

template <class Soldier>
bool Blast::HitSoldier(Soldier& soldier) {
    const float distance = DistanceTo(soldier);
    if (distance > granade.distance) {
        return false;
    }
    switch (kind) {
        case Kind::dmg: return soldier.GetDmg(Deal(granade.dmgSoldiers, distance), pos);
        // Poison deals the full amount anywhere in reach and bypasses Deal, so it does not add to
        // the damage total.
        case Kind::poison: return soldier.GetDmg(granade.dmgSoldiers, pos);
        // A stun is never a kill, so it answers false.
        case Kind::shock: soldier.Stun(pos, GameData::init->settings->shockTime); return false;
        default: return false;
    }
}

float Blast::Deal(float full, float distance) {
    const float amount = FallOff(full, distance);
    damageDealt += amount;
    return amount;
}

void Blast::ReportKills(const GameLogic::Credit& exp) const {
    GameData& game = *GameData::init;
    // The player's current target may be among those just killed.
    hub.playerAttack->RefindTarget();
    if (exp) {
        exp(experience);
    }
    CountKills(MissionType::Kill, soldierKills, game.playerData.killTotal);
    CountKills(MissionType::Destroy, vehicleKills, game.playerData.destroyTotal);
    // Vehicles do not count here: two soldiers make a multi-kill, a soldier and a tank do not.
    // Five soldiers still add just 1.
    if (soldierKills >= kMultiKill) {
        game.missions->IncrementMission(MissionType::MultiKill, 1);
    }
    game.music->KillEnemy(soldierKills);
}

void Blast::ReportDamage() const {
    if (damageDealt > 0.0f) {
        GameData& game = *GameData::init;
        // Cut to a whole number only after summing, so two hits of 10.5 count as 21 rather than
        // 20.
        const int whole = TruncateToInt(damageDealt);
        game.playerData.dmgTotal = SaturatingAdd(game.playerData.dmgTotal, whole);
        game.missions->IncrementMission(MissionType::DealDmg, whole);
    }
}

void Blast::HitPlayer() const {
    const float distance = DistanceTo(*hub.player);
    if (distance > granade.distance) {
        return;
    }
    if (kind == Kind::shock) {
        GUI::inst->FlashEffect(distance);
    } else if (kind == Kind::dmg) {
        // Uses FallOff rather than Deal, so that damage to the player is not booked as damage
        // dealt. Poison has no branch here and leaves the player unhurt.
        hub.player->playerMovement->GetHit(FallOff(granade.dmgSoldiers, distance), DamageSource::granadeFail);
    }
}

}  // namespace tolvane
