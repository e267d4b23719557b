/*
 * Turns the state of a campaign level into one move of the fighter at a time. Each Step picks a
 * goal, lays a fresh route to it from where he stands, checks that something has been achieved
 * lately, and then has the fighter run, demolish or advance. Goals are tried in a fixed order of
 * importance, so a lower one is reached only when those above it have nothing to offer.
 */
#include "apps/driver/bot/Wayfinder.h"

#include "apps/driver/bot/Route.h"
#include "engine/effects/LineRenderer.h"
#include "engine/scene/Scenes.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/battle/PathCreator.h"
#include "game/core/player/Player.h"
#include "game/ui/battle/tutorial/Tutorial.h"
#include "game/world/zones/Destroyable.h"
#include "game/world/zones/EnemyZone.h"
#include "game/world/zones/FinishBox.h"
#include "game/world/zones/FirstAidZone.h"
#include "game/world/zones/HelicopterExplosionZone.h"

namespace tolvane {
namespace {

constexpr float kArrived = 1.5f;
constexpr float kLongestDetour = 28.0f;
constexpr float kLongestCarelessDetour = 8.0f;
constexpr float kObstacleReach = 4.5f;  ///< From its middle to where a route ends before it.
constexpr double kPatienceSeconds = 100.0;

// Shares of his health.
constexpr float kHurt = 0.6f;
constexpr float kDesperate = 0.3f;
constexpr float kHealed = 0.95f;

GameLogic& Battle() {
    return *GameLogic::init;
}

std::optional<Vec3> NearestLiving(const List<Ref<Target>>& enemies) {
    std::optional<Vec3> nearest;
    for (const Ref<Target>& enemy : enemies) {
        if (!enemy || !enemy->IsAlive()) {
            continue;
        }
        const Vec3 place = enemy->transform->Position();
        if (!nearest || DistanceFromFighter(place) < DistanceFromFighter(*nearest)) {
            nearest = place;
        }
    }
    return nearest;
}

/// The first zone that has to be cleared and is not.
Ref<EnemyZone> NextFight() {
    // The list's order decides, and trigger zones never hold him up. With none left, the way out
    // is next.
    for (const Ref<EnemyZone>& zone : Battle().myZones) {
        if (!zone->finished && zone->myZone != EnemyZone::ZoneType::trigger) {
            return zone;
        }
    }
    return nullptr;
}

/// What the zone just cleared leads to, if that still has to be blown apart.
Ref<Destroyable> BarricadeAhead() {
    const Ref<EnemyZone> zone = Battle().enterZone;
    if (!zone || !zone->finished || !zone->nextZone) {
        return nullptr;
    }
    const Ref<Destroyable> barricade = zone->nextZone->entity->Get<Destroyable>();
    return barricade && barricade->active ? barricade : nullptr;
}

/// The place of the nearest of `things` that is `wanted` and no long walk away.
template <class Thing, class Wanted>
std::optional<Vec3> NearestOnFoot(const List<Ref<Thing>>& things, float longest, Wanted wanted) {
    std::optional<Vec3> nearest;
    float shortest = longest;
    for (const Ref<Thing>& thing : things) {
        // A whole route is never shorter than the straight line, so things further off than the
        // best so far are dropped without the cost of a path. With a route of 12 in hand, one 14
        // away is not looked at.
        if (!thing || DistanceFromFighter(thing->transform->Position()) > shortest) {
            continue;
        }
        // A failed path has length 0 and would beat the others, so `wanted` gets the route and has
        // to look at its shortfall.
        if (const Route route(thing->transform->Position());
            route.Length() < shortest && wanted(*thing, route)) {
            shortest = route.Length();
            nearest = thing->transform->Position();
        }
    }
    return nearest;
}

}  // namespace

// The lists are gathered once, so the level must have loaded by now. What they hold may go away
// later, hence the null checks where they are walked.
Wayfinder::Wayfinder(FightingBot& fighter, PlayStyle style)
    : fighter(fighter),
      longestDetour(style == PlayStyle::Careful ? kLongestDetour : kLongestCarelessDetour),
      captures(World::FindAll<CaptureZone>()),
      firstAids(World::FindAll<FirstAidZone>()),
      obstacles(World::FindAll<Destroyable>()),
      landing(World::Find<LandingZone>()) {
    if (!landing) {
        throw std::runtime_error(Concat(Scenes::ActiveName(), " has no helicopter to end it"));
    }
}

void Wayfinder::Step() {
    const Goal goal = ChooseGoal();
    const Route route(goal.place);
    CheckProgress(goal, route);
    if (goal.urgent) {
        fighter.Run(goal.place);
    } else if (const Ref<Destroyable> obstacle = ObstacleAtEndOf(route); obstacle && !fighter.IsEngaged()) {
        // Enemies he is engaged with come before the obstacle.
        fighter.Demolish(obstacle->transform->Position());
    } else {
        fighter.Advance(goal.place);
    }
}

Wayfinder::Goal Wayfinder::ChooseGoal() {
    // A tutorial outranks everything below, even first aid. With no goal and no soldier to find,
    // he is sent to where he stands, which is to wait.
    if (const Ref<Tutorial> tutorial = Tutorial::inst) {
        const Ref<Transform> goal = tutorial->Goal();
        const bool toCover = tutorial->CurrentStage() == Tutorial::Stage::TakeCover;
        const std::optional<Vec3> sentry = tutorial->CurrentStage() == Tutorial::Stage::KillSoldier
                                               ? NearestLiving(Battle().myTargets)
                                               : std::nullopt;
        return {goal ? goal->Position() : sentry.value_or(FighterPosition()), "the tutorial's goal", toCover};
    }
    if (const std::optional<Goal> aid = FirstAid()) {
        return *aid;
    }
    if (const std::optional<Goal> detour = Detour()) {
        return *detour;
    }
    const Ref<EnemyZone> zone = NextFight();
    if (!zone) {
        return Exit();
    }
    if (const Ref<Destroyable> barricade = BarricadeAhead()) {
        return {barricade->transform->Position(), barricade->entity->name};
    }
    // The line is followed only until he has entered the zone; from then on its nearest living
    // enemy is the goal.
    if (const std::optional<Goal> line = zone == Battle().enterZone ? std::nullopt : GuideLine()) {
        return *line;
    }
    // With nobody alive the zone's own position serves. `what` only views the name, so a Goal is
    // meant for the current step.
    return {NearestLiving(zone->myEnemyes).value_or(zone->transform->Position()), zone->entity->name};
}

std::optional<Wayfinder::Goal> Wayfinder::FirstAid() {
    const float health = Battle().player->Health();
    // Two thresholds keep him from turning back and forth. Out of a fight he starts for aid below
    // 0.6, in one below 0.3, and once started he keeps on up to 0.95. At 0.7 he goes on healing
    // but would not begin.
    healing = health < (healing ? kHealed : fighter.IsEngaged() ? kDesperate : kHurt);
    const auto reachable = [](const FirstAidZone&, const Route& route) {
        return route.Shortfall() < kArrived;
    };
    const std::optional<Vec3> place =
        healing ? NearestOnFoot(firstAids, longestDetour, reachable) : std::nullopt;
    return place ? std::optional(Goal{*place, "first aid", true}) : std::nullopt;
}

std::optional<Wayfinder::Goal> Wayfinder::Detour() const {
    const auto wanted = [this](const CaptureZone& zone, const Route& route) {
        const bool reachable = route.Shortfall() < kArrived || ObstacleAtEndOf(route);
        // The finish box is left to Exit().
        return !zone.collected && &zone != landing->finishBox.Get() && reachable;
    };
    const std::optional<Vec3> place = NearestOnFoot(captures, longestDetour, wanted);
    return place ? std::optional(Goal{*place, "captives or a skill box"}) : std::nullopt;
}

std::optional<Wayfinder::Goal> Wayfinder::GuideLine() {
    const LineRenderer& line = *Battle().pathCreator->stepsLine;
    if (!line.IsRunning() || line.Points().empty()) {
        return std::nullopt;
    }
    const Vec3 end = line.Points().back();
    // Once within 1.5 of the end he ignores the line until its end has moved at least that far;
    // otherwise he would keep being sent to where he already is.
    if (DistanceFromFighter(end) < kArrived) {
        spentLineEnd = end;
    }
    const bool spent = spentLineEnd && Distance(*spentLineEnd, end) < kArrived;
    return spent ? std::nullopt : std::optional(Goal{end, "the guide line's end"});
}

Wayfinder::Goal Wayfinder::Exit() const {
    const FinishBox& prize = *landing->finishBox;
    // The prize comes first, then the soldiers of a running evacuation, and the helicopter only
    // when neither calls him.
    if (prize.activated && !prize.collected) {
        return {prize.transform->Position(), "the prize"};
    }
    const Ref<HelicopterExplosionZone> evacuation = landing->entity->Get<HelicopterExplosionZone>();
    if (evacuation && evacuation->_busy && !evacuation->_missionFinished) {
        return {NearestLiving(evacuation->mySpawnedSoldiers).value_or(FighterPosition()), "the evacuation"};
    }
    return {landing->transform->Position(), "the helicopter"};
}

Ref<Destroyable> Wayfinder::ObstacleAtEndOf(const Route& route) const {
    for (const Ref<Destroyable>& obstacle : obstacles) {
        if (!obstacle || !obstacle->active) {
            continue;
        }
        const Vec3 place = obstacle->transform->Position();
        // When the route reaches its goal, only an obstacle within 1.5 of the end counts. When it
        // falls short the bound widens: ending 3 before a barricade gives 3 < 1.5 + 3, and 3 is
        // also within the reach of 4.5.
        const bool isGoal = Distance(place.Flat(), route.End().Flat()) < kArrived + route.Shortfall();
        if (isGoal && Distance(place, route.End()) < kObstacleReach) {
            return obstacle;
        }
    }
    return nullptr;
}

void Wayfinder::CheckProgress(const Goal& goal, const Route& route) {
    const auto taken = std::ranges::count_if(captures, [](auto zone) { return !zone || zone->collected; });
    const int now = Battle().enemyKilled.Count() + static_cast<int>(taken) + (landing->_busy ? 1 : 0);
    // `achievements` starts at -1 and the sum is never negative, so the first call always starts
    // the clock. After that, 100 seconds without a change in the sum end the run.
    if (std::exchange(achievements, now) != now) {
        lastAchievement = Clock::Now();
    }
    if (Clock::Now() - lastAchievement > kPatienceSeconds) {
        throw std::runtime_error(Concat(
            "stuck in ", Scenes::ActiveName(), " at ", FighterPosition(), ", making for ", goal.what, " at ",
            goal.place, route.Shortfall() > kArrived ? Concat("; the way ends at ", route.End()) : "",
            fighter.IsEngaged() ? "; an enemy in range will not fall" : ""));
    }
}

}  // namespace tolvane
