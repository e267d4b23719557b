#pragma once

#include <optional>

#include "engine/models/Lighting.h"
#include "engine/models/View.h"
#include "engine/render/gpu/Geometry.h"
#include "engine/render/gpu/Shader.h"

namespace tolvane::engine {

/// The texture units that the world's shaders read.
enum TextureUnit { kPictureUnit, kGrainUnit, kShadowUnit };

/// Geometry that takes the vertices of a Batch.
Geometry MakeBatchGeometry();

/// The programs that draw the world. Light is worked out at the vertices; only shadows and paint by the
/// pixel.
class WorldShaders {
public:
    enum class Shadows { none, mapped };
    /// Pictures of models alone need no programs for the ground.
    enum class Ground { none, drawn };

    explicit WorldShaders(Shadows shadows, Ground ground = Ground::drawn);

    /// `sunView` is the view that the shadow maps were drawn from.
    void SetFrame(const View& view, const Light& light, const View& sunView, float seconds) const;

    Shader plain;
    Shader textured;
    Shader blended;
    std::optional<Shader> land;
    std::optional<Shader> water;
};

/// Draws depth alone. It takes `uViewMatrix`.
Shader MakeDepthShader();
/// Copies a picture to the whole target with its jagged edges softened. It takes `uPixel`.
Shader MakeSmoothingShader();

}  // namespace tolvane::engine
