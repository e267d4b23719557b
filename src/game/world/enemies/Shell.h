#pragma once

#include "game/Game.h"

namespace tolvane {

namespace engine {
class TrailRenderer;
}

/// A pooled bullet. The battle hub moves it and finds what it hits.
class Shell final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Sets it flying with damage `d`, on the player's side if `a`.
    void Activate(float d, bool a);
    /// Stops it where it is, and gives it back to the pool once its trail has died away.
    void ReleseShell();
    /// For the pool, when it hands it out.
    void Reset();

    bool _activated = false;  ///< In flight.
    bool ally = false;
    float dmg = 10.0f;

private:
    Routine Expire();

    Ref<TrailRenderer> trailRenderer;
    Routine life;
    Tween fade;
};

}  // namespace tolvane
