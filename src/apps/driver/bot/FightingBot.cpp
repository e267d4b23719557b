/*
 * Turns a goal into one moment of play. Advance asks NearestEnemy whether there is anybody to
 * fight: Fight chooses a grenade and a direction, Run only follows the route, and Demolish throws
 * at a fixed point. All three end in Move, which looks at the hazards, bends the wish around them,
 * steers and lets the moment pass, so the caller has to loop. Between calls the bot keeps the time
 * of its last success, its sidestepping side and the hazards of the last look.
 */
#include "apps/driver/bot/FightingBot.h"

#include "apps/driver/bot/Route.h"
#include "game/core/battle/Defensive.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerAttack.h"
#include "game/core/player/PlayerMovement.h"
#include "game/ui/battle/GUI.h"
#include "game/ui/battle/widgets/GranadeUI.h"

namespace tolvane {
namespace {

using Kind = WeaponDataSO::GrandeType;

constexpr Seconds kMoment = 80ms;

// Distances to the enemy.
constexpr float kTooNear = 7.0f;
constexpr float kTooFar = 15.0f;
constexpr float kDemolitionRange = 12.0f;

constexpr float kFurthestCover = 9.0f;
constexpr float kSidestepRoom = 1.5f;
constexpr double kSidestepSeconds = 1.1;
constexpr float kPairGap = 3.5f;  ///< One grenade between two enemies this close hurts both badly.
constexpr float kLeadSeconds = 0.6f;
constexpr float kSpecialWorth = 90.0f;  ///< The damage that a stun or a cloud is as good as.

// Seconds without doing harm, after which he looks for a better angle, and then leaves that enemy for later.
constexpr double kTimeToCloseIn = 8.0;
constexpr double kTimeToWalkOn = 14.0;
constexpr double kTimeToTryAgain = 18.0;

GameLogic& Battle() {
    return *GameLogic::init;
}

Ref<ITarget> NearestEnemy() {
    return Battle().GetClosestTarget(FighterPosition(), Battle().playerAttack->maxTrowDistance, true);
}

Vec3 Toward(Vec3 point) {
    return (point - FighterPosition()).Flat().Normalized();
}

Vec3 SpotBehind(const Defensive& cover) {
    return cover.hpSteps->transform->Position();
}

/// Null for a slot that is empty or reloading.
const WeaponDataSO* ReadyGrenade(int slot) {
    const GameData& game = *GameData::init;
    const WeaponSO* weapon = game.items->GetItemByID<WeaponSO>(game.playerData.equiedItems.at(slot).id);
    return weapon && GUI::inst->GranadeReady(slot) ? &weapon->dataSO : nullptr;
}

// A worth has to exceed 0 to count, so a grenade rated 0 is never chosen, and with no other ready
// the answer is empty. Of equals the lower slot wins.
template <class Worth>
std::optional<int> BestSlot(Worth worth) {
    std::optional<int> best;
    float most = 0.0f;
    for (int slot = 0; slot < PlayerData::kGrenadeSlots; ++slot) {
        if (const WeaponDataSO* grenade = ReadyGrenade(slot); grenade && worth(*grenade) > most) {
            most = worth(*grenade);
            best = slot;
        }
    }
    return best;
}

// An enemy without a Target component counts as a soldier. Stuns and clouds are worth nothing
// against other types, so only damage grenades are left for those.
std::optional<int> SlotAgainst(const Transform& enemy) {
    const Ref<Target> target = enemy.entity->Get<Target>();
    const Target::Type type = target ? target->myType : Target::Type::soldier;
    const float distance = DistanceFromFighter(enemy.Position());
    return BestSlot([=](const WeaponDataSO& grenade) {
        if (grenade.myType != Kind::dmg) {
            return type == Target::Type::soldier ? kSpecialWorth : 0.0f;
        }
        const float damage =
            type == Target::Type::venicle ? grenade.baseDmgVenicles : grenade.baseDmgSoldiers;
        // Beyond the blast distance the strongest wins: 120 damage beats a special's 90. Within it
        // the reciprocal turns the order round, so 50 damage (0.02) beats 100 (0.01), and a
        // special beats both.
        return distance > grenade.baseDistance ? damage : 1.0f / damage;  // Up close, the gentlest.
    });
}

/// Another enemy who stands right beside this one.
Ref<Target> NeighbourOf(const Transform& enemy) {
    // Takes the first match in list order, not the closest. Comparing entities keeps the enemy
    // from being his own neighbour.
    for (const Ref<Target>& other : Battle().myTargets) {
        if (other && other->IsAlive() && !other->ally && other->entity != enemy.entity &&
            Distance(other->transform->Position(), enemy.Position()) < kPairGap) {
            return other;
        }
    }
    return nullptr;
}

}  // namespace

FightingBot::FightingBot(Playtest& playtest, PlayStyle style)
    : playtest(playtest), style(style), thumbs(playtest), lastSuccess(Clock::Now()) {}

bool FightingBot::IsEngaged() {
    return static_cast<bool>(NearestEnemy());
}

void FightingBot::Advance(Vec3 goal) {
    if (const Ref<Transform> enemy = TransformOf(NearestEnemy())) {
        Fight(enemy, goal);
    } else {
        Run(goal);
    }
}

void FightingBot::Run(Vec3 goal) {
    // Walking without a fight is not fruitless time. Without this reset, the next enemy could be
    // given up on as soon as he is met.
    lastSuccess = Clock::Now();
    Move(Route(goal).Heading());
}

void FightingBot::Demolish(Vec3 obstacle) {
    const float distance = DistanceFromFighter(obstacle);
    if (distance > kDemolitionRange) {
        Run(obstacle);
        return;
    }
    // From 7 to 12 units away he stands and throws. Nearer than that he backs off first, and
    // throws only if Retreat finds no way out and answers zero.
    const Vec3 back = distance < kTooNear ? Retreat(obstacle) : kZero;
    const std::optional<int> slot = BestSlot([](const WeaponDataSO& grenade) {
        return grenade.myType == Kind::dmg ? grenade.baseDmgSoldiers : 0.0f;
    });
    // Threaten answers from the last look, so look first. A grenade already on its way to the
    // obstacle makes it threatened, which holds back a second throw until that one is gone.
    hazards.Look();
    if (back == kZero && slot && !hazards.Threaten(obstacle)) {
        LetGo();
        thumbs.Throw(*slot, [obstacle] { return obstacle; });
    }
    Move(back);
}

void FightingBot::Fight(Ref<Transform> enemy, Vec3 goal) {
    const Vec3 place = enemy->Position();
    const double fruitless = TrackFruitlessTime();
    const std::optional<int> slot = SlotAgainst(*enemy);
    // A careless player in the campaign skips this and keeps whatever grenade is selected;
    // standing still is what throws it.
    if (slot && (style == PlayStyle::Careful || Battle().pvpMode)) {
        UseGrenade(*slot);
    }
    // Up to 8 seconds without harm he uses his normal footwork, from 8 to 14 he closes in, and
    // from 14 to 18 he walks on toward the goal. After that the timer starts over and he tries
    // this enemy again.
    if (fruitless > kTimeToWalkOn) {
        Move(Route(goal).Heading());
    } else if (fruitless > kTimeToCloseIn) {
        Move(DistanceFromFighter(place) > kTooNear ? Route(place).Heading() : Sidestep(place));
    } else {
        Move(style == PlayStyle::Careful ? Footwork(place, slot.has_value()) : kZero);
    }
}

double FightingBot::TrackFruitlessTime() {
    const int total = GameData::init->playerData.dmgTotal;
    // The exchange stands first so that it runs on each call and the stored total stays current.
    // Any change in the total counts as success.
    if (std::exchange(damageDealt, total) != total || Clock::Now() - lastSuccess > kTimeToTryAgain) {
        lastSuccess = Clock::Now();
    }
    return Clock::Now() - lastSuccess;
}

// The order of the tests sets the priorities: get away when near and unloaded, stay in cover, go
// to cover, close the distance, and only then stand or sidestep. In versus he keeps moving even
// when loaded, as UseGrenade throws there without his standing still.
Vec3 FightingBot::Footwork(Vec3 enemy, bool loaded) {
    const float distance = DistanceFromFighter(enemy);
    if (distance < kTooNear && !loaded) {
        return Retreat(enemy);
    }
    if (Battle().player->playerMovement->defensive) {
        return kZero;
    }
    if (const Ref<Defensive> cover = ChooseCover(enemy)) {
        return Route(SpotBehind(*cover)).Heading();
    }
    if (distance > kTooFar) {
        return Route(enemy).Heading();
    }
    return loaded && !Battle().pvpMode ? kZero : Sidestep(enemy);
}

Vec3 FightingBot::Retreat(Vec3 enemy) const {
    const Vec3 away = -Toward(enemy);
    // The side he last dodged to is tried before the other one, so that a retreat carries on the
    // same way.
    const Vec3 across = Cross(kUp, away) * side;
    for (const Vec3 way :
         {away, (away + across).Normalized(), (away - across).Normalized(), across, -across}) {
        if (IsWalkable(FighterPosition() + way * kSidestepRoom)) {
            return way;
        }
    }
    return kZero;
}

Vec3 FightingBot::Sidestep(Vec3 enemy) {
    const Vec3 across = Cross(kUp, Toward(enemy));
    // He turns after 1.1 seconds, or at once when the ground 1.5 units along is not walkable.
    if (Clock::Now() >= nextTurn || !IsWalkable(FighterPosition() + across * (side * kSidestepRoom))) {
        side = -side;
        nextTurn = Clock::Now() + kSidestepSeconds;
    }
    return across * side;
}

Ref<Defensive> FightingBot::ChooseCover(Vec3 enemy) const {
    Ref<Defensive> best;
    float shortest = kFurthestCover;
    for (const Ref<Defensive>& cover : Battle().allDefs) {
        const Vec3 spot = SpotBehind(*cover);
        const float range = Distance(spot, enemy);
        // The spot must keep him out of the enemy's reach for close fighting, yet leave the enemy
        // within his own throw.
        const bool serves = range > kTooNear && range < Battle().playerAttack->maxTrowDistance;
        // The direct distance is checked before a Route is built. Once a cover with a route of 6
        // is found, one that lies 7 away is dropped here. The hazards are those of the previous
        // Move, as this runs before the next look.
        if (!serves || DistanceFromFighter(spot) > shortest || hazards.Threaten(spot)) {
            continue;
        }
        if (const Route route(spot);
            route.Length() < shortest && IsWalkable(spot) && route.Shortfall() < 1.0f) {
            shortest = route.Length();
            best = cover;
        }
    }
    return best;
}

void FightingBot::UseGrenade(int slot) {
    const Ref<ITarget> enemy = NearestEnemy();
    const Ref<Target> neighbour = NeighbourOf(*enemy->myTr());
    // With a lone enemy in the campaign it is enough to select the grenade, since standing throws
    // it. A pair, or any enemy in versus, gets an aimed throw.
    if (!Battle().pvpMode && !neighbour) {
        if (slot != Battle().selectedGranade) {
            thumbs.Select(slot);
        }
        return;
    }
    Vec3 spot = enemy->myTr()->Position();
    thumbs.Throw(slot, [&] {
        // The aim is worked out anew whenever it is asked for, and the last spot stays if the
        // enemy dies meanwhile. With the enemy at x 10 and an offsetMove of 2, the spot is 11.2; a
        // neighbour at 13 moves it to 12.1, between the two.
        if (const Ref<Transform> body = LivingTransformOf(enemy)) {
            spot = body->Position() + enemy->offsetMove() * kLeadSeconds;
            spot = neighbour ? (spot + neighbour->transform->Position()) / 2.0f : spot;
        }
        return spot;
    });
}

void FightingBot::Move(Vec3 wish) {
    if (style == PlayStyle::Careful) {
        hazards.Look();
    } else {
        hazards.LookAtGrenades();  // Even he learns not to walk into his own.
    }
    const Vec3 here = FighterPosition();
    // Skirt only tests the ground ahead, so a player who already stands in a hazard needs Escape
    // instead.
    thumbs.Steer(hazards.Threaten(here) ? hazards.Escape(here, wish) : hazards.Skirt(here, wish));
    playtest.Wait(kMoment);
}

}  // namespace tolvane
