/*
 * Makes the bitmap for a picture at a given size, either from a model, which gets an outline in
 * the theme's text outline colour, or from an SVG. Both ways work with colours multiplied by their
 * alpha, as the brush does when it blends.
 */
#include "engine/widgets/paint/PictureBitmap.h"

#include "engine/widgets/Theme.h"

namespace tolvane::engine {

namespace {

/// As a share of the picture's width.
constexpr float kOutlineWidth = 0.028f;
constexpr int kOutlineDirections = 16;
// Also the number of colour bytes that come before the alpha in each pixel.
constexpr int kAlphaByte = 3;

Bitmap Premultiplied(Bitmap bitmap) {
    for (std::size_t pixel = 0; pixel < bitmap.bytes.size(); pixel += Bitmap::kPixelBytes) {
        const int alpha = bitmap.bytes[pixel + kAlphaByte];
        for (std::uint8_t& channel : std::span(bitmap.bytes).subspan(pixel, kAlphaByte)) {
            // Whole-number division rounds down: 200 at an alpha of 128 becomes 100, while an
            // alpha of 255 changes nothing.
            channel = static_cast<std::uint8_t>(channel * alpha / 255);
        }
    }
    return bitmap;
}

/// For each pixel, the greatest alpha on a circle around it.
std::vector<std::uint8_t> GrownAlpha(const Bitmap& bitmap, float radius) {
    const auto [width, height] = bitmap.size;
    std::vector<std::uint8_t> grown(bitmap.bytes.size() / Bitmap::kPixelBytes);
    for (int direction = 0; direction < kOutlineDirections; ++direction) {
        const float angle = 2 * kPi * static_cast<float>(direction) / kOutlineDirections;
        const int right = RoundToInt(std::cos(angle) * radius);
        const int down = RoundToInt(std::sin(angle) * radius);
        // The limits keep both the pixel and its neighbour inside the bitmap. At a height of 128,
        // a step of 3 down visits rows 0 to 124, and a step of -3 visits rows 3 to 127.
        for (int y = std::max(-down, 0); y < std::min(height - down, height); ++y) {
            for (int x = std::max(-right, 0); x < std::min(width - right, width); ++x) {
                const int neighbour = (y + down) * width + x + right;
                std::uint8_t& most = grown[y * width + x];
                most = std::max(most, bitmap.bytes[neighbour * Bitmap::kPixelBytes + kAlphaByte]);
            }
        }
    }
    return grown;
}

Bitmap Outlined(Bitmap bitmap, Color color) {
    // Taken before any pixel is written, or the outline would grow from itself.
    const std::vector<std::uint8_t> grown =
        GrownAlpha(bitmap, kOutlineWidth * static_cast<float>(bitmap.size.width));
    for (int y = 0; y < bitmap.size.height; ++y) {
        for (int x = 0; x < bitmap.size.width; ++x) {
            if (const float under = static_cast<float>(grown[y * bitmap.size.width + x]) / 255.0f;
                under > 0.0f) {
                const Color over = bitmap.At(x, y);
                // Lays the outline under the picture: where the picture's alpha is 0.25 and the
                // outline is full, 0.75 of the outline's colour is added.
                bitmap.Set(x, y, over + color * (under * (1.0f - over.a)));
            }
        }
    }
    return bitmap;
}

}  // namespace

Bitmap DrawPicture(const Picture& picture, PixelSize size, Renderer& renderer) {
    if (const ModelAsset* model = picture.Model()) {
        return Outlined(renderer.ModelPicture(*model, size), Theme::Get().DefaultText().outlineColor);
    }
    return Premultiplied(Bitmap::FromSvg(picture.ReadSvg(), size));
}

}  // namespace tolvane::engine
