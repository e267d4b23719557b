#pragma once

#include "apps/driver/Playtest.h"
#include "game/Game.h"

namespace tolvane {

/// A player's two thumbs in a battle: one on the joystick, and one on the grenade buttons.
class Thumbs {
public:
    explicit Thumbs(Playtest& playtest) : playtest(playtest) {}

    /// Holds the joystick toward `direction` in the world until the next call. Zero lets go of it.
    void Steer(Vec3 direction);
    void Select(int slot);
    /// Drags the slot's button until the mark lies on `spot`, or will not get there, and lets go.
    void Throw(int slot, const std::function<Vec3()>& spot);

private:
    Playtest& playtest;
    bool steering = false;
};

}  // namespace tolvane
