#pragma once

#include "engine/models/Drawable.h"
#include "engine/models/Texture.h"

namespace tolvane::engine {

/// A picture on the ground under its entity, following slopes and bridges: an aiming mark, a warning, a
/// scorch. It always falls straight down. The picture's x runs along the entity's own x as seen from above,
/// whether the entity is level or pitched down by 90 degrees; scale has no effect on it.
class DecalProjector final : public Drawable {
public:
    void Describe(Fields& fields) override;
    void Draw(DrawList& list) override;

    /// What is drawn.
    Decal Projection() const;

    Vec3 size = kOne;  ///< x and y on the ground; z is how deep it reaches, up and down together.
    Vec3 pivot;        ///< From the entity to the picture's middle, in the same axes.
    Vec2 uvScale{1.0f, 1.0f};
    float fadeFactor = 1.0f;  ///< Its opacity.
    Color color;

private:
    const Texture* texture = nullptr;  ///< Without one it is a soft spot.
    /// The `uvScale` at which the picture fits once, for those that are given one in other units.
    float uvUnit = 1.0f;
    float scroll = 0.0f;  ///< Repeats a second that the picture travels along x.
};

}  // namespace tolvane::engine
