/*
 * Uploads the batches of a draw list to the graphics card and draws them pass by pass, opaque
 * things first and blended ones after. Upload comes before either draw. The two draws are tied by
 * the stencil: DrawOpaque sets it to 1 under what is marked, and DrawOutlines, called from
 * DrawBlended, keeps the outlines off those pixels. So both have to draw into one target, with its
 * stencil kept between them.
 */
#include "engine/render/DrawListPainter.h"

#include <GLES3/gl3.h>

#include "engine/models/Texture.h"

namespace tolvane::engine {

namespace {

using Pass = DrawList::Pass;

constexpr int kTexturePixels = 256;
// Levels of 256, 128, 64, 32 and 16 pixels.
constexpr int kMipLevels = 5;

Bitmap Premultiplied(Bitmap bitmap) {
    for (int y = 0; y < bitmap.size.height; ++y) {
        for (int x = 0; x < bitmap.size.width; ++x) {
            const Color color = bitmap.At(x, y);
            // Half-clear red, (1, 0, 0, 0.5), becomes (0.5, 0, 0, 0.5), so that Halved and the
            // card's filtering weigh each texel's colour by its alpha.
            bitmap.Set(x, y, (color * color.a).WithAlpha(color.a));
        }
    }
    return bitmap;
}

Bitmap Halved(const Bitmap& bitmap) {
    Bitmap half({bitmap.size.width / 2, bitmap.size.height / 2});
    for (int y = 0; y < half.size.height; ++y) {
        for (int x = 0; x < half.size.width; ++x) {
            const auto at = [&](int right, int down) { return bitmap.At(2 * x + right, 2 * y + down); };
            half.Set(x, y, (at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1)) * 0.25f);
        }
    }
    return half;
}

}  // namespace

DrawListPainter::DrawListPainter(int fewestLayers) {
    std::generate_n(std::back_inserter(batches), DrawList::kPassCount, MakeBatchGeometry);
    MakeLayers(fewestLayers);
}

void DrawListPainter::Upload(const DrawList& list) {
    for (std::size_t pass = 0; pass < batches.size(); ++pass) {
        const Batch& batch = list.GetBatch(static_cast<Pass>(pass));
        batches[pass].Upload(batch.vertices, batch.indices, batch.shadowIndices);
    }
    UploadNewTextures(list.Textures());
}

void DrawListPainter::DrawOpaque(const WorldShaders& shaders) const {
    shaders.plain.Use();
    Of(Pass::solid).Draw();
    // What is outlined marks the stencil wherever it is, hidden or not, as its silhouette would.
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_KEEP, GL_REPLACE, GL_REPLACE);
    Of(Pass::marked).Draw();
    glDisable(GL_STENCIL_TEST);
    shaders.textured.Use();
    BindTextures();
    Of(Pass::textured).Draw();
}

void DrawListPainter::DrawBlended(const WorldShaders& shaders) const {
    shaders.blended.Use();
    BindTextures();
    Gpu::SetBlending(true);
    Gpu::SetDepth(true, false);
    Of(Pass::decals).Draw();
    Of(Pass::clear).Draw();
    Gpu::SetDepth(false, false);
    DrawOutlines();
    Of(Pass::onTop).Draw();
}

void DrawListPainter::BindTextures() const {
    glActiveTexture(GL_TEXTURE0 + kPictureUnit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, *textureLayers);
}

/// Most lists use a few textures, and a layer takes a third of a megabyte. More layers mean all are drawn
/// again.
void DrawListPainter::MakeLayers(int count) {
    textureLayers = GlName(glGenTextures, glDeleteTextures);
    layerRoom = count;
    // With no layers counted, UploadNewTextures paints every texture again into the new storage,
    // whose size cannot change once it is set.
    layerCount = 0;
    BindTextures();
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, kMipLevels, GL_RGBA8, kTexturePixels, kTexturePixels, layerRoom);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
}

void DrawListPainter::UploadNewTextures(std::span<const Texture* const> textures) {
    constexpr PixelSize kSize{kTexturePixels, kTexturePixels};
    // With room for 8, a ninth texture makes room for 16, while 20 at once make room for 20.
    if (std::ssize(textures) > layerRoom) {
        MakeLayers(
            std::min(std::max(static_cast<int>(textures.size()), 2 * layerRoom), DrawList::kMostTextures));
    }
    // Only numbers are compared, so textures already uploaded have to keep their places in the
    // list, and new ones come after them.
    while (layerCount < std::ssize(textures)) {
        const int layer = layerCount++;
        const Texture* texture = textures[layer];
        Bitmap picture =
            texture ? Premultiplied(Bitmap::FromSvg(texture->Svg(), kSize)) : Bitmap(kSize, kWhite);
        BindTextures();
        for (int level = 0; level < kMipLevels; ++level) {
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, layer, picture.size.width, picture.size.height,
                            1, GL_RGBA, GL_UNSIGNED_BYTE, picture.bytes.data());
            picture = Halved(picture);
        }
    }
}

/// The silhouettes mark the stencil alone, and the swollen hulls then show only where it is not marked.
void DrawListPainter::DrawOutlines() const {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_NOTEQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    Of(Pass::silhouettes).Draw();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    Gpu::SetCulling(false);
    // The replace operation still holds, so the first fragment of a hull to land on a pixel sets
    // it to 1 and later ones are refused. Hulls that overlap, or show both faces, blend there
    // once.
    Of(Pass::outlines).Draw();
    Gpu::SetCulling(true);
    glDisable(GL_STENCIL_TEST);
}

}  // namespace tolvane::engine
