#pragma once

#include "apps/driver/bot/FightingBot.h"

namespace tolvane {

class CaptureZone;
class Destroyable;
class FirstAidZone;
class LandingZone;
class Route;

/// Decides where to go next in a campaign level: along the guide line, aside for what is worth a detour, and
/// on to the enemy where the line has run out.
class Wayfinder {
public:
    Wayfinder(FightingBot& fighter, PlayStyle style);

    /// Makes the next move. It throws when nothing has been achieved for a long time.
    void Step();

private:
    struct Goal {
        Vec3 place;
        std::string_view what;
        bool urgent = false;  ///< He does not stop for enemies on the way.
    };

    Goal ChooseGoal();
    std::optional<Goal> FirstAid();
    std::optional<Goal> Detour() const;
    std::optional<Goal> GuideLine();
    Goal Exit() const;
    /// What has to be blown up before the route can go on.
    Ref<Destroyable> ObstacleAtEndOf(const Route& route) const;
    void CheckProgress(const Goal& goal, const Route& route);

    FightingBot& fighter;
    const float longestDetour;
    const List<Ref<CaptureZone>> captures;
    const List<Ref<FirstAidZone>> firstAids;
    const List<Ref<Destroyable>> obstacles;
    const Ref<LandingZone> landing;

    bool healing = false;
    std::optional<Vec3> spentLineEnd;  ///< The guide line has led here already.
    int achievements = -1;
    double lastAchievement = 0.0;
};

}  // namespace tolvane
