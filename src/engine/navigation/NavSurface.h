#pragma once

#include "engine/base/Bounds.h"
#include "engine/scene/Entity.h"

namespace tolvane::engine {

/// Gives its scene a navigation mesh. There is one to a scene, on the entity of the ground.
class NavSurface final : public Component {
public:
    void Describe(Fields& fields) override;

    /// The part of the world that is baked.
    Bounds Limits() const { return {{min.x, -kInfinity, min.y}, {max.x, kInfinity, max.y}}; }

private:
    void OnEnable() override;
    void OnDisable() override;

    /// Corners of the playing field, as x and z in the world.
    Vec2 min{-kInfinity, -kInfinity};
    Vec2 max{kInfinity, kInfinity};
};

}  // namespace tolvane::engine
