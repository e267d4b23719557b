#pragma once

#include "engine/flow/Workers.h"
#include "engine/models/Camera.h"
#include "engine/render/DrawListPainter.h"
#include "engine/render/ShadowMaps.h"

namespace tolvane::engine {

/// What a level of quality pays for.
struct Quality {
    enum class Edges { jagged, smoothed };

    /// Levels outside 0 to 2 read as the nearest.
    static const Quality& OfLevel(int level);

    int shadowPixels;
    bool movingShadows;  ///< Without them, what moves has a soft spot under it.
    bool details;
    Edges edges;
    float scale = 1.0f;  ///< Of the world's picture, which is stretched to fit. The interface stays sharp.
};

/// Draws the world as one camera sees it, with scenery and shadows.
class WorldPainter {
public:
    explicit WorldPainter(const Quality& quality);

    /// Into the window when there is no target.
    void Draw(const Camera& camera, const RenderTarget* target, PixelSize size);
    std::span<const Label> Labels() const { return list.Labels(); }

private:
    void Resize(PixelSize size);
    void Present(const RenderTarget& drawn, const RenderTarget* target, PixelSize size) const;

    const Quality& quality;
    WorldShaders shaders{WorldShaders::Shadows::mapped};
    std::optional<Shader> smoothing;  ///< Only where the edges are smoothed.
    Geometry wholeScreen;
    ShadowMaps shadows;
    SceneryCache scenery;
    DrawList list;
    DrawListPainter painter;
    std::optional<RenderTarget> frame;
    std::optional<SideThread> listMaker;  ///< Without moving shadows.
};

}  // namespace tolvane::engine
