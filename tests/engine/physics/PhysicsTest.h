#pragma once

#include "engine/physics/Body.h"
#include "tests/support/SceneTest.h"

namespace tolvane::engine {

/// Level ground around the origin, and a hill 3 high at x = 30.
class PhysicsTest : public SceneTest {
protected:
    /// As the game does it: the step shrinks with the time scale.
    static void SetSlowMotion(float scale) {
        Clock::SetScale(scale);
        Clock::SetFixedStep(Clock::kDefaultFixedStep * scale);
    }

    Ref<Collider> ground = Build<Collider>(R"(
        name: Ground
        layer: Ground
        components:
          Ground: {from: [-60, -60], to: [60, 60], rises: [{points: [[30, 0]], width: 6, height: 3, slope: 8}]}
          GroundCollider: {})");
};

}  // namespace tolvane::engine
