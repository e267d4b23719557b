#pragma once

#include "engine/physics/Collider.h"

namespace tolvane::engine {

/// Under an uneven scale it grows by the largest of the three.
class SphereCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    Volume WorldVolume() const override;

    float Radius() const { return radius; }
    void SetRadius(float value) { Set(radius, value); }

private:
    float radius = 0.5f;
};

}  // namespace tolvane::engine
