#pragma once

#include "game/Game.h"

namespace tolvane {

/// The ground that a watchful player keeps off at one moment: warnings, the blasts of grenades that are on
/// their way, and vehicles.
class Hazards {
public:
    /// Forgets the old ones and looks at the battle.
    void Look();
    /// The same, with no eye for anything else.
    void LookAtGrenades();

    bool Threaten(Vec3 point) const;
    /// The way from `from` to the nearest safe ground. Of ways that are about as short, it takes the one most
    /// like `wish`.
    Vec3 Escape(Vec3 from, Vec3 wish) const;
    /// `wish`, bent as little as it takes to keep out of them; zero when it is better to wait.
    Vec3 Skirt(Vec3 from, Vec3 wish) const;

private:
    /// All within `radius` of a line in the ground plane. A circle's line has no length.
    struct Patch {
        Vec3 from;
        Vec3 to;
        float radius = 0.0f;
    };

    void AddWarnings();
    void AddVehicles();
    /// Infinite if something bars the way first.
    float RunToSafety(Vec3 from, Vec3 direction) const;

    List<Patch> patches;
};

}  // namespace tolvane
