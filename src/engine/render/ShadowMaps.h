#pragma once

#include "engine/render/SceneryCache.h"
#include "engine/render/gpu/RenderTarget.h"

namespace tolvane::engine {

/// The world's depth as the sun sees it, in two maps. That of the scenery covers more than the camera sees
/// and is kept until the camera leaves it; that of what moves is drawn each frame.
class ShadowMaps {
public:
    /// The maps' sides in pixels. With 0 for the second, what moves casts no shadow.
    ShadowMaps(int stillPixels, int movingPixels);

    /// Draws what is out of date, and binds both maps.
    void Update(const View& view, Vec3 sunlight, SceneryCache& scenery, bool sceneryChanged,
                const Geometry& moving);
    const View& SunView() const { return sunView; }

private:
    /// Answers whether it had to move.
    bool Follow(const View& view, Vec3 sunlight);
    void BeginMap(const RenderTarget& map) const;

    Shader depthShader = MakeDepthShader();
    RenderTarget stillMap;
    std::optional<RenderTarget> movingMap;
    View sunView;
    Bounds covered;  ///< In the sun's axes.
};

}  // namespace tolvane::engine
