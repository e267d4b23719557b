#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/gpu/Geometry.h"
#include "engine/render/gpu/Shader.h"
#include "engine/widgets/paint/Brush.h"

namespace tolvane::engine {

/// Draws the world's labels and all canvases over the scene. It only reads the widgets. Like the renderer
/// that it is given to, it needs a GL context for its whole life.
class InterfacePainter final : public Overlay {
public:
    InterfacePainter();

    void Paint(Renderer& renderer, PixelSize size) override;

private:
    void BuildMesh(Renderer& renderer);
    void PaintLabel(const Label& label, Brush brush);
    void DrawMesh(PixelSize size);

    Shader plainShader;
    Shader shapeShader;
    Shader textureShader;
    Geometry geometry;
    Atlas atlas;
    WidgetMesh mesh;
    std::vector<Letter> labelLetters;
};

}  // namespace tolvane::engine
