#pragma once

#include "engine/models/View.h"
#include "engine/scene/Entity.h"

namespace tolvane::engine {

/// Tips the models on and under its entity away from the camera, in the picture only, so that a figure seen
/// from above shows more than its helmet.
class Lean final : public Component {
public:
    void Describe(Fields& fields) override { fields.Optional("degrees", degrees); }

    /// From the world to the world as drawn. A camera that looks level sees no lean.
    Affine Tilt(const View& view) const;

    float degrees = 20.0f;
};

}  // namespace tolvane::engine
