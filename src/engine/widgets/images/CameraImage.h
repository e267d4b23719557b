#pragma once

#include "engine/widgets/WidgetPart.h"

namespace tolvane::engine {

class Camera;

/// Shows what a camera that renders to a picture sees.
class CameraImage final : public Graphic {
public:
    using Tweens = GraphicTweens<CameraImage>;

    void Describe(Fields& fields) override;
    void Paint(const Brush& brush) const override;

    Ref<Camera> camera;
};

}  // namespace tolvane::engine
