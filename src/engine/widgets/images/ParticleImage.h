#pragma once

#include "engine/effects/ParticleSystem.h"
#include "engine/widgets/Theme.h"
#include "engine/widgets/WidgetPart.h"

namespace tolvane::engine {

/// Shows the particles of its entity's system on the canvas, as small boxes about its widget's pivot: embers,
/// confetti. Put the entity on a layer that the scene's camera does not see.
class ParticleImage final : public WidgetPart {
public:
    void Describe(Fields& fields) override;
    void Paint(const Brush& brush) const override;

private:
    Skin style;
    float unit = 100.0f;  ///< The widget's units in one unit of the effect.
};

}  // namespace tolvane::engine
