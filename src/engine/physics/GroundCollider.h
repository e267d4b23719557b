#pragma once

#include "engine/physics/Collider.h"

namespace tolvane::engine {

/// Makes the Ground on its entity solid.
class GroundCollider final : public Collider {
public:
    void Describe(Fields& /*fields*/) override {}
    /// The box around the ground.
    Volume WorldVolume() const override;
    Vec3 ClosestPoint(Vec3 point) const override;
    const HeightGrid* Heights() const override;
};

}  // namespace tolvane::engine
