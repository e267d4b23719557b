#pragma once

#include "engine/models/Drawable.h"

namespace tolvane::engine {

/// While it is enabled, draws a line around the Models on and under its entity that are `outlined`. The line
/// shows through whatever stands in front.
class Outline final : public Drawable {
public:
    void Describe(Fields& fields) override;
    void Draw(DrawList& list) override;

    Color color;
    float width = 0.09f;  ///< In world units.
};

}  // namespace tolvane::engine
