#pragma once

#include "engine/models/DrawList.h"
#include "engine/render/WorldShaders.h"

namespace tolvane::engine {

/// Draws the batches of one draw list, with one call each.
class DrawListPainter {
public:
    /// A model's picture takes a texture or two; the world's list of things between 17 and 32.
    static constexpr int kFewestLayersOfPicture = 2;
    static constexpr int kFewestLayersOfWorld = 8;

    explicit DrawListPainter(int fewestLayers = kFewestLayersOfWorld);

    void Upload(const DrawList& list);
    /// Its other triangles are those that cast shadows.
    const Geometry& Solid() const { return Of(DrawList::Pass::solid); }
    void DrawOpaque(const WorldShaders& shaders) const;
    /// Decals, all that is see-through, and outlines. It needs everything opaque to be drawn.
    void DrawBlended(const WorldShaders& shaders) const;

private:
    const Geometry& Of(DrawList::Pass pass) const { return batches[static_cast<std::size_t>(pass)]; }
    void MakeLayers(int count);
    void BindTextures() const;
    void UploadNewTextures(std::span<const Texture* const> textures);
    void DrawOutlines() const;

    std::vector<Geometry> batches;
    GlName textureLayers;  ///< Every texture is a layer of this one, so that none breaks a batch.
    int layerRoom = 0;
    int layerCount = 0;
};

}  // namespace tolvane::engine
