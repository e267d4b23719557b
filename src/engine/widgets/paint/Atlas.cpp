/*
 * Packs glyphs and pictures into one square texture, on shelves stacked from its first row on and
 * filled from left to right. A lookup adds an entry the first time and afterwards returns the
 * stored rectangle. Single entries are never removed: when room runs out, a flag is raised, and
 * only clearing or growing makes room again, after which all rectangles have to be looked up anew.
 */
#include "engine/widgets/paint/Atlas.h"

#include "engine/widgets/text/Font.h"

namespace tolvane::engine {

namespace {

/// Room for a battle's glyphs and pictures. A screen that needs more doubles the side, up to room for a
/// screen full of large pictures.
constexpr int kFirstSide = 1024;
constexpr int kLargestSide = 4096;
/// Clear pixels around each entry, which keep filtering from mixing it with its neighbours.
constexpr int kGutter = 1;
/// Shelves come in multiples of this height, so that glyphs of about one height share them.
constexpr int kShelfStep = 12;

}  // namespace

Atlas::Atlas() : texture({kFirstSide, kFirstSide}, GpuTexture::Format::rgba) {
    Clear();
}

bool Atlas::Grow() {
    const int side = texture.Size().width;
    if (side >= kLargestSide) {
        return false;
    }
    // Stored rectangles are shares of the old side and the new texture lacks their pixels, so the
    // Clear below has to follow.
    texture = GpuTexture({2 * side, 2 * side}, GpuTexture::Format::rgba);
    Clear();
    return true;
}

void Atlas::Clear() {
    shelves.clear();
    // Ends the references that FindGlyph has returned.
    glyphs.clear();
    pictures.clear();
    overflowed = false;
}

const Atlas::Glyph& Atlas::FindGlyph(char32_t codePoint) {
    // A glyph that found no room is kept with an empty source, and is not tried again before a
    // Clear.
    const auto [entry, isNew] = glyphs.try_emplace(codePoint);
    if (isNew) {
        const GlyphField& field = Font::Field(codePoint);
        Bitmap bitmap({field.width, field.height});
        for (std::size_t i = 0; i < bitmap.bytes.size(); ++i) {
            // Every byte of a pixel gets the same distance.
            bitmap.bytes[i] = field.distances[i / Bitmap::kPixelBytes];
        }
        const Vec2 bottomLeft = field.topLeft - Vec2{0.0f, static_cast<float>(field.height)};
        const Vec2 topRight = field.topLeft + Vec2{static_cast<float>(field.width), 0.0f};
        entry->second = {Add(bitmap), {bottomLeft / Font::kFieldEm, topRight / Font::kFieldEm}};
    }
    return entry->second;
}

Rect Atlas::Add(const Bitmap& bitmap) {
    Bitmap framed({bitmap.size.width + 2 * kGutter, bitmap.size.height + 2 * kGutter});
    Shelf* shelf = FindShelf(framed.size);
    if (!shelf) {
        overflowed = true;
        return {};
    }
    if (!bitmap.bytes.empty()) {
        const std::ptrdiff_t rowBytes = std::ptrdiff_t{bitmap.size.width} * Bitmap::kPixelBytes;
        for (std::ptrdiff_t row = 0; row < bitmap.size.height; ++row) {
            const std::ptrdiff_t pixel = (row + kGutter) * framed.size.width + kGutter;
            std::copy_n(bitmap.bytes.begin() + row * rowBytes, rowBytes,
                        framed.bytes.begin() + pixel * Bitmap::kPixelBytes);
        }
    }
    // The clear frame goes up too, and wipes what an entry from before a Clear left there.
    texture.Upload(shelf->used, shelf->top, framed.size, framed.bytes.data());
    const auto at = [this, shelf](int x, int y) {
        return Vec2{static_cast<float>(shelf->used + kGutter + x),
                    static_cast<float>(shelf->top + kGutter + y)} /
               static_cast<float>(texture.Size().width);
    };
    // The bitmap's first row is its top, so `max` takes y 0. This has to come before `used` moves
    // on, since `at` reads it.
    const Rect area{at(0, bitmap.size.height), at(bitmap.size.width, 0)};
    shelf->used += framed.size.width;
    return area;
}

Atlas::Shelf* Atlas::FindShelf(PixelSize size) {
    const int side = texture.Size().width;
    // Rounds up to a whole step: a glyph 20 high is 22 with its frame, and goes on a shelf of 24.
    const int height = (size.height + kShelfStep - 1) / kShelfStep * kShelfStep;
    for (Shelf& shelf : shelves) {
        // Only a shelf of exactly this height will do, so low entries do not use up tall shelves.
        if (shelf.height == height && shelf.used + size.width <= side) {
            return &shelf;
        }
    }
    const int top = shelves.empty() ? 0 : shelves.back().top + shelves.back().height;
    // The pointer holds only until the next shelf is added, which may move them all.
    return top + height <= side && size.width <= side ? &shelves.emplace_back(Shelf{top, height, 0})
                                                      : nullptr;
}

}  // namespace tolvane::engine
