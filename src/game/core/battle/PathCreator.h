#pragma once

#include "engine/effects/LineRenderer.h"
#include "engine/physics/Physics.h"
#include "game/Game.h"

namespace tolvane {

/// Draws the guide line along the ground.
class PathCreator final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Leaves the line as it is when there is no way between the two.
    void CreatePath(Ref<Transform> from, Ref<Transform> to);
    void CreatePath(std::span<const Vec3> points);
    void HidePath();

    Ref<LineRenderer> stepsLine;

private:
    float offsetLine = 0.0f;  ///< Above the way.
    LayerMask mask;           ///< A scene may set it; the way itself comes from the navigation mesh alone.
    List<Vec3> path;
};

}  // namespace tolvane
