#include "engine/widgets/text/Font.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include <freetype/freetype.h>

namespace tolvane::engine {

namespace {

constexpr int kSpread = Font::kFieldSpread;
constexpr float kLevelsPerPixel = 128.0f / static_cast<float>(kSpread);

/// How far the edge lies from the middle of a pixel that it crosses, towards the greater coverage: the
/// edge is taken as straight across the pixel, at right angles to `rise`, and where it leaves `coverage`
/// of the square on the covered side. Negative when the middle is covered.
float EdgeOffset(Vec2 rise, float coverage) {
    float across = std::abs(rise.x);
    float along = std::abs(rise.y);
    if (across < along) {
        std::swap(across, along);
    }
    if (across <= 0.0f) {
        return 0.5f - coverage;
    }
    const float length = std::hypot(across, along);
    across /= length;
    along /= length;
    // Up to `corner`, and from its complement, the edge cuts off a triangle; between, a slanted strip.
    const float corner = 0.5f * along / across;
    if (coverage < corner) {
        return 0.5f * (across + along) - std::sqrt(2.0f * across * along * coverage);
    }
    if (coverage < 1.0f - corner) {
        return (0.5f - coverage) * across;
    }
    return -0.5f * (across + along) + std::sqrt(2.0f * across * along * (1.0f - coverage));
}

/// Signed distances to the edge of a rendered glyph, `kSpread` pixels out beyond its bitmap on every side.
/// Each pixel that the edge crosses places a point on the edge; every other pixel takes the nearest of
/// those points, handed on between neighbours in one sweep down and one up.
class CoverageField {
public:
    explicit CoverageField(const FT_Bitmap& bitmap)
        : width(static_cast<int>(bitmap.width) + 2 * kSpread),
          height(static_cast<int>(bitmap.rows) + 2 * kSpread),
          coverage(static_cast<std::size_t>(width * height)),
          nearest(coverage.size(), kNone),
          squared(coverage.size(), kInfinity) {
        for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
            for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
                coverage[Index(column + kSpread, row + kSpread)] =
                    static_cast<float>(bitmap.buffer[row * bitmap.pitch + column]) / 255.0f;
            }
        }
        PlaceEdges();
        Sweep(1);
        Sweep(-1);
    }

    /// Rows from the top, 128 on the edge and more inside.
    std::vector<std::uint8_t> Levels() const {
        std::vector<std::uint8_t> levels(coverage.size());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            levels[i] = static_cast<std::uint8_t>(
                std::clamp(RoundToInt(128.0f + SignedDistance(i) * kLevelsPerPixel), 0, 255));
        }
        return levels;
    }

    const int width;
    const int height;

private:
    /// A point on the edge, and the way into the glyph there.
    struct EdgePoint {
        Vec2 position;
        Vec2 inward;
    };

    static constexpr int kNone = -1;

    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
    Vec2 Middle(std::size_t i) const {
        const int row = static_cast<int>(i) / width;
        return {static_cast<float>(static_cast<int>(i) % width), static_cast<float>(row)};
    }

    float At(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : coverage[Index(x, y)];
    }

    /// Partly covered pixels, and covered ones beside an uncovered one, which the edge passes along.
    void PlaceEdges() {
        constexpr float kSide =
            1.41421356f;  // The weight of the four nearest neighbours against the corners.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const float covered = At(x, y);
                const bool onEdge = (covered > 0.0f && covered < 1.0f) ||
                                    (covered >= 1.0f && std::min({At(x - 1, y), At(x + 1, y), At(x, y - 1),
                                                                  At(x, y + 1)}) <= 0.0f);
                if (!onEdge) {
                    continue;
                }
                const Vec2 rise{At(x + 1, y - 1) + kSide * At(x + 1, y) + At(x + 1, y + 1) -
                                    At(x - 1, y - 1) - kSide * At(x - 1, y) - At(x - 1, y + 1),
                                At(x - 1, y + 1) + kSide * At(x, y + 1) + At(x + 1, y + 1) -
                                    At(x - 1, y - 1) - kSide * At(x, y - 1) - At(x + 1, y - 1)};
                const float offset = EdgeOffset(rise, covered);
                const Vec2 inward = rise.Normalized();
                const std::size_t i = Index(x, y);
                nearest[i] = static_cast<int>(edges.size());
                edges.push_back({Middle(i) + inward * offset, inward});
                squared[i] = offset * offset;
            }
        }
    }

    /// Rows in turn, `step` 1 from the top and -1 from the bottom; each pixel looks at the neighbours
    /// already passed, then the row is gone over backwards.
    void Sweep(int step) {
        const int firstRow = step > 0 ? 0 : height - 1;
        for (int y = firstRow; y >= 0 && y < height; y += step) {
            const int firstColumn = step > 0 ? 0 : width - 1;
            for (int x = firstColumn; x >= 0 && x < width; x += step) {
                Offer(x, y, x - step, y);
                Offer(x, y, x - step, y - step);
                Offer(x, y, x, y - step);
                Offer(x, y, x + step, y - step);
            }
            for (int x = width - 1 - firstColumn; x >= 0 && x < width; x -= step) {
                Offer(x, y, x + step, y);
            }
        }
    }

    /// The edge point nearest the neighbour may be nearer this pixel too.
    void Offer(int x, int y, int fromX, int fromY) {
        if (fromX < 0 || fromY < 0 || fromX >= width || fromY >= height) {
            return;
        }
        const int edge = nearest[Index(fromX, fromY)];
        const std::size_t i = Index(x, y);
        if (edge == kNone || edge == nearest[i]) {
            return;
        }
        const float distance = (Middle(i) - edges[edge].position).SqrLength();
        if (distance < squared[i]) {
            squared[i] = distance;
            nearest[i] = edge;
        }
    }

    /// Positive inside. Beside the point, the edge runs straight through it.
    float SignedDistance(std::size_t i) const {
        if (nearest[i] == kNone) {
            return -static_cast<float>(kSpread);  // A glyph with nothing covered.
        }
        const EdgePoint& edge = edges[nearest[i]];
        const Vec2 offset = Middle(i) - edge.position;
        const float across = Dot(offset, edge.inward);
        if (coverage[i] > 0.0f && coverage[i] < 1.0f) {
            return across;  // The pixel's own point, placed from its coverage.
        }
        const float along = std::abs(offset.x * edge.inward.y - offset.y * edge.inward.x);
        const float distance = along <= kHalfDiagonal ? std::abs(across) : std::sqrt(squared[i]);
        return coverage[i] > 0.0f ? distance : -distance;
    }

    static constexpr float kHalfDiagonal = 0.7071f;

    std::vector<float> coverage;
    std::vector<int> nearest;    ///< Of `edges`, for each pixel.
    std::vector<float> squared;  ///< The squared distance to it.
    std::vector<EdgePoint> edges;
};

class Typeface {
public:
    Typeface() {
        FT_Library opened = nullptr;
        FT_Init_FreeType(&opened);
        library.reset(opened);
        if (!library || FT_New_Face(opened, TOLVANE_FONT_FILE, 0, &face) != 0) {
            throw std::runtime_error("cannot open the font " TOLVANE_FONT_FILE);
        }
        FT_Set_Pixel_Sizes(face, 0, Font::kFieldEm);
    }

    float Advance(char32_t codePoint) {
        const auto [entry, isNew] = advances.try_emplace(codePoint);
        if (isNew && Load(codePoint, FT_LOAD_NO_SCALE)) {
            entry->second =
                static_cast<float>(face->glyph->advance.x) / static_cast<float>(face->units_per_EM);
        }
        return entry->second;
    }

    const GlyphField& Field(char32_t codePoint) {
        const auto [entry, isNew] = fields.try_emplace(codePoint);
        if (isNew) {
            entry->second = MakeField(codePoint);
        }
        return entry->second;
    }

private:
    GlyphField MakeField(char32_t codePoint) {
        if (!Load(codePoint, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) || face->glyph->bitmap.rows == 0) {
            return {};
        }
        const FT_GlyphSlotRec& glyph = *face->glyph;
        const CoverageField field(glyph.bitmap);
        return {.width = field.width,
                .height = field.height,
                .topLeft = {static_cast<float>(glyph.bitmap_left - kSpread),
                            static_cast<float>(glyph.bitmap_top + kSpread)},
                .distances = field.Levels()};
    }

    bool Load(char32_t codePoint, FT_Int32 flags) {
        const FT_UInt index = FT_Get_Char_Index(face, codePoint);
        return FT_Load_Glyph(face, index != 0 ? index : FT_Get_Char_Index(face, U'?'), flags) == 0;
    }

    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> library{nullptr, FT_Done_FreeType};
    FT_Face face = nullptr;  ///< Owned by the library.
    std::unordered_map<char32_t, float> advances;
    /// Kept, at a few kilobytes each, so that an atlas made anew does not wait for them again.
    std::unordered_map<char32_t, GlyphField> fields;
};

Typeface& TheTypeface() {
    static Typeface typeface;
    return typeface;
}

}  // namespace

float Font::Advance(char32_t codePoint) {
    return TheTypeface().Advance(codePoint);
}

const GlyphField& Font::Field(char32_t codePoint) {
    return TheTypeface().Field(codePoint);
}

}  // namespace tolvane::engine
