#pragma once

#include "engine/models/View.h"
#include "engine/scene/Entity.h"

namespace tolvane::engine {

/// Tips the models on and under its entity away from the camera, in the picture only, so that a figure seen
/// from above shows more than its helmet.
class Lean final : public Component {
public:
    void Describe(Fields& fields) override;

    /// From the world to the world as drawn. A camera that looks level sees no lean.
    Affine Tilt(const View& view) const;

    float degrees = 20.0f;

private:
    /// The root of a figure that can fall. The lean follows it and fades as it tips, or it would sink.
    Ref<Transform> body;
};

}  // namespace tolvane::engine
