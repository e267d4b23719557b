#pragma once

#include "engine/physics/Volume.h"
#include "engine/scene/Entity.h"

namespace tolvane::engine {

/// Cuts a hole in the navigation mesh while it is running, and takes the hole along when it moves. It is a
/// box; one that is given no size has the shape of its entity's solid collider.
class NavObstacle final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    friend class Navigation;

    void OnEnable() override;
    void OnDisable() override;
    void OnMoved() override;

    Volume WorldVolume() const;

    Vec3 center;
    Vec3 size;

    std::optional<Volume> carved;
    bool moved = false;
};

}  // namespace tolvane::engine
