#pragma once

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavObstacle.h"
#include "tests/support/SceneTest.h"

namespace tolvane::engine {

/// A field cut in two by a river along z = 20, with a raised bridge at x = 0 and a hill at (-20, -20).
class NavigationTest : public SceneTest {
protected:
    static constexpr Vec3 kFarBank{0, 0, 32};

    Ref<Entity> level = Build(R"(
        name: Level
        children:
          - name: Ground
            layer: Ground
            components:
              Ground:
                from: [-45, -45]
                to: [45, 45]
                rivers: [{points: [[-60, 20], [60, 20]], width: 6}]
                rises: [{points: [[-20, -20]], width: 4, height: 3, slope: 13}]
              GroundCollider: {}
              NavSurface: {min: [-40, -40], max: [40, 40]}
          - name: Bridge
            position: [0, 0, 20]
            components: {NavFloor: {size: [3.5, 12]}, NavObstacle: {size: [4, 2, 0.05]}}
    )");
    Ref<NavObstacle> gate = Find<NavObstacle>("Bridge");
};

}  // namespace tolvane::engine
