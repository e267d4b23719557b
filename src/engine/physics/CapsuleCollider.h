#pragma once

#include "engine/physics/Collider.h"

namespace tolvane::engine {

enum class CapsuleAxis { x, y, z };

/// Its height is from tip to tip; one that is lower than it is wide is a sphere.
class CapsuleCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    Volume WorldVolume() const override;

    float Radius() const { return radius; }
    float Height() const { return height; }
    void SetRadius(float value) { Set(radius, value); }
    void SetHeight(float value) { Set(height, value); }
    void SetAxis(CapsuleAxis value) { Set(axis, value); }

private:
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleAxis axis = CapsuleAxis::y;
};

}  // namespace tolvane::engine
