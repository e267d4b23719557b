#pragma once

#include <deque>

#include "apps/driver/bot/Thumbs.h"

namespace tolvane {
class EnemySoldier;
class Weapon;
}  // namespace tolvane

namespace tolvane::bench {

/// Keeps the fight of the scene Onslaught at its height for as long as it is measured. Unlike a playtest it
/// reaches into the game: it heals everybody, drops grenades, fells soldiers and replaces them.
class Onslaught {
public:
    static constexpr int kSoldiers = 30;

    /// Loads the scene and plays it until the allies have joined and all the ragdolls are down. Throws if the
    /// fight is not what it should be by then.
    Onslaught(Playtest& playtest, int soldiers);

    /// Plays one frame.
    void Step();

private:
    /// What a soldier leaves behind. His gun falls by itself.
    struct Remains {
        Ref<Entity> body;
        Ref<Entity> gun;
    };

    void Reinforce();
    void HealEverybody() const;
    void DropGrenade() const;
    void FellSoldier();
    /// Walks the fighter up and down the yard, so that the camera keeps moving.
    void Patrol();
    void CheckStrength() const;

    Playtest& playtest;
    Thumbs thumbs;
    const int soldiers;
    std::deque<Ref<EnemySoldier>> standing;  ///< The first is the next to fall.
    std::deque<Remains> fallen;
    int arrivals = 0;
    double nextBlast = 0.0;
    Vec3 heading = kForward;
};

}  // namespace tolvane::bench
