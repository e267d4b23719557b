#pragma once

#include "engine/render/SceneryCache.h"
#include "engine/render/gpu/RenderTarget.h"

namespace tolvane::engine {

/// The world's depth as the sun sees it. The scenery's covers more than the camera sees, and is kept until
/// the camera leaves it; each frame what moves is drawn over a copy, so a pixel needs only one look.
class ShadowMaps {
public:
    ShadowMaps(int pixels, bool withMoving);

    /// Draws what is out of date, and binds the map.
    void Update(const View& view, Vec3 sunlight, SceneryCache& scenery, bool sceneryChanged,
                const Geometry& moving);
    const View& SunView() const { return sunView; }

private:
    /// Answers whether it had to move.
    bool Follow(const View& view, Vec3 sunlight);

    Shader depthShader = MakeDepthShader();
    RenderTarget stillMap;
    std::optional<RenderTarget> wholeMap;
    View sunView;
    Bounds covered;  ///< In the sun's axes.
};

}  // namespace tolvane::engine
