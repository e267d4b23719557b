#pragma once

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

    explicit WorldShaders(Shadows shadows);

    /// `sunView` is the view that the shadow maps were drawn from.
    void SetFrame(const View& view, const Light& light, const View& sunView, float seconds) const;

    Shader plain;
    Shader textured;
    Shader blended;
    Shader land;
    Shader water;
};

/// Draws depth alone. It takes `uViewMatrix`.
Shader MakeDepthShader();
/// Copies a picture to the whole target with its jagged edges softened. It takes `uPixel`.
Shader MakeSmoothingShader();

}  // namespace tolvane::engine
