#pragma once

#include "engine/physics/Collider.h"

namespace tolvane::engine {

/// One that is given no size wraps the models on and under its entity.
class BoxCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    Volume WorldVolume() const override;

    Vec3 Size() const { return size; }
    void SetSize(Vec3 value) { Set(size, value); }

private:
    void OnCreate() override;

    Vec3 size;
};

}  // namespace tolvane::engine
