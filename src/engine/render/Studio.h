#pragma once

#include "engine/models/Camera.h"
#include "engine/models/ModelAsset.h"
#include "engine/render/DrawListPainter.h"
#include "engine/render/gpu/RenderTarget.h"

namespace tolvane::engine {

/// Takes pictures of things on a clear ground, in an even light of its own: icons and previews.
class Studio {
public:
    using Subject = std::function<void(DrawList&)>;

    /// A view from `angles` that the mesh just fits into.
    static View FramingView(const Mesh& mesh, Vec3 angles, PixelSize size);

    /// Leaves the target that was in use, and the state for drawing an overlay, as it found them.
    void Shoot(const View& view, const Subject& subject, const RenderTarget& picture);

    Bitmap ModelPicture(const ModelAsset& model, PixelSize size);
    /// Forgets the pictures of cameras that are gone, and lets go of the tools when unused for a while.
    void BeginFrame();
    /// The picture of a camera that has a texture, taken when it is first asked for in a frame: a camera
    /// whose picture no screen shows costs nothing.
    const GpuTexture* CameraPicture(const Camera& camera);

private:
    /// Made for a picture, and let go when none has been taken for a while: most screens take their pictures
    /// once, when they open.
    struct Tools {
        WorldShaders shaders{WorldShaders::Shadows::none, WorldShaders::Ground::none};
        DrawList list;
        DrawListPainter painter{DrawListPainter::kFewestLayersOfPicture};
    };

    std::unique_ptr<Tools> tools;
    int framesWithoutPicture = 0;
    std::optional<RenderTarget> samples;
    struct TakenPicture {
        RenderTarget target;
        int frame = -1;  ///< When it was taken.
    };

    int frame = 0;
    std::map<const Camera*, TakenPicture> cameraPictures;
};

}  // namespace tolvane::engine
