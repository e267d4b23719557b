#include "engine/widgets/text/Font.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include <freetype/freetype.h>
#include <hb.h>

#include "engine/base/Strings.h"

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

/// A shaped glyph's key sets this bit above every code point, and holds its typeface and its index there.
constexpr char32_t kShapedGlyph = 0x80000000;
constexpr int kIndexBits = 16;
constexpr char32_t kIndexMask = (1U << kIndexBits) - 1;

constexpr std::string_view kNotoFolder = "/usr/share/fonts/truetype/noto/";
constexpr std::string_view kCjkFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr std::string_view kSymbolFile = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf";
/// Faces in the collection of Chinese, Japanese and Korean.
constexpr int kJapanese = 0;
constexpr int kKorean = 1;
constexpr int kSimplifiedChinese = 2;

struct FallbackFile {
    std::string path;
    int index = 0;                     ///< Of the face in a collection.
    std::vector<hb_script_t> scripts;  ///< Those it is the first choice for.
};

/// The typefaces to fall back on. The first few are tried in turn for a character of no script listed.
/// Bold, the nearest that Debian has to the game's black.
const std::vector<FallbackFile>& FallbackFiles() {
    static const std::vector<FallbackFile> files = [] {
        std::vector<FallbackFile> named{
            {Concat(kNotoFolder, "NotoSans-Bold.ttf")},
            {std::string(kSymbolFile)},
            {std::string(kCjkFile), kSimplifiedChinese, {HB_SCRIPT_HAN, HB_SCRIPT_BOPOMOFO}},
            {std::string(kCjkFile), kJapanese, {HB_SCRIPT_HIRAGANA, HB_SCRIPT_KATAKANA}},
            {std::string(kCjkFile), kKorean, {HB_SCRIPT_HANGUL}}};
        constexpr std::pair<hb_script_t, std::string_view> kScripts[] = {
            {HB_SCRIPT_ARABIC, "Arabic"},     {HB_SCRIPT_HEBREW, "Hebrew"},
            {HB_SCRIPT_THAI, "Thai"},         {HB_SCRIPT_DEVANAGARI, "Devanagari"},
            {HB_SCRIPT_BENGALI, "Bengali"},   {HB_SCRIPT_GURMUKHI, "Gurmukhi"},
            {HB_SCRIPT_GUJARATI, "Gujarati"}, {HB_SCRIPT_ORIYA, "Oriya"},
            {HB_SCRIPT_TAMIL, "Tamil"},       {HB_SCRIPT_TELUGU, "Telugu"},
            {HB_SCRIPT_KANNADA, "Kannada"},   {HB_SCRIPT_MALAYALAM, "Malayalam"},
            {HB_SCRIPT_SINHALA, "Sinhala"},   {HB_SCRIPT_LAO, "Lao"},
            {HB_SCRIPT_KHMER, "Khmer"},       {HB_SCRIPT_MYANMAR, "Myanmar"},
            {HB_SCRIPT_GEORGIAN, "Georgian"}, {HB_SCRIPT_ARMENIAN, "Armenian"},
            {HB_SCRIPT_ETHIOPIC, "Ethiopic"}, {HB_SCRIPT_THAANA, "Thaana"},
            {HB_SCRIPT_CHEROKEE, "Cherokee"}};
        for (const auto& [script, name] : kScripts) {
            named.push_back({Concat(kNotoFolder, "NotoSans", name, "-Bold.ttf"), 0, {script}});
        }
        return named;
    }();
    return files;
}

/// How many of FallbackFiles are tried, in turn, for a character of no script listed.
constexpr int kGeneralFallbacks = 3;

/// The fallback that draws a script, counted in FallbackFiles, or none.
std::optional<int> FallbackForScript(hb_script_t script) {
    const std::vector<FallbackFile>& files = FallbackFiles();
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::ranges::find(files[i].scripts, script) != files[i].scripts.end()) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

/// Marks, joiners and the skin tones of emoji go with the character before them, in its typeface where it
/// has them.
bool LeansOnTheOneBefore(char32_t codePoint) {
    constexpr char32_t kFirstSkinTone = 0x1F3FB;
    constexpr char32_t kLastSkinTone = 0x1F3FF;
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    switch (hb_unicode_general_category(unicode, codePoint)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_FORMAT: return true;
        default:
            return (codePoint >= kFirstSkinTone && codePoint <= kLastSkinTone) ||
                   hb_unicode_script(unicode, codePoint) == HB_SCRIPT_INHERITED;
    }
}

bool ReadsRightToLeft(char32_t codePoint) {
    constexpr char32_t kRightToLeftMarks[] = {0x061C, 0x200F, 0x202B, 0x202E, 0x2067};
    return std::ranges::find(kRightToLeftMarks, codePoint) != std::end(kRightToLeftMarks) ||
           hb_script_get_horizontal_direction(hb_unicode_script(hb_unicode_funcs_get_default(), codePoint)) ==
               HB_DIRECTION_RTL;
}

/// A typeface that FreeType draws and HarfBuzz sets.
class Face {
public:
    Face(FT_Library library, const FallbackFile& file) {
        if (FT_New_Face(library, file.path.c_str(), file.index, &face) != 0) {
            face = nullptr;
            return;
        }
        FT_Set_Pixel_Sizes(face, 0, Font::kFieldEm);
        hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.path.c_str());
        hb_face_t* shapes = blob ? hb_face_create(blob, static_cast<unsigned>(file.index)) : nullptr;
        hb_blob_destroy(blob);
        font = shapes ? hb_font_create(shapes) : nullptr;
        hb_face_destroy(shapes);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() {
        hb_font_destroy(font);
        if (face) {
            FT_Done_Face(face);
        }
    }

    bool IsOpen() const { return face && font; }
    bool Has(char32_t codePoint) const { return IsOpen() && FT_Get_Char_Index(face, codePoint) != 0; }

    FT_Face face = nullptr;
    hb_font_t* font = nullptr;  ///< Scaled to the typeface's own units.
};

/// Runs of text and what they were set as; a name is set anew for each picture of it in the world.
class ShapedRuns {
public:
    const std::vector<ShapedGlyph>* Find(std::u32string_view run, int face, bool rightToLeft) const {
        const auto found = runs.find(Key(run, face, rightToLeft));
        return found == runs.end() ? nullptr : &found->second;
    }

    const std::vector<ShapedGlyph>& Keep(std::u32string_view run, int face, bool rightToLeft,
                                         std::vector<ShapedGlyph> glyphs) {
        if (runs.size() >= kMostRuns) {
            runs.clear();  // Typing goes through many, and few come back.
        }
        return runs[Key(run, face, rightToLeft)] = std::move(glyphs);
    }

private:
    static constexpr std::size_t kMostRuns = 512;

    static std::u32string Key(std::u32string_view run, int face, bool rightToLeft) {
        std::u32string key(run);
        key += static_cast<char32_t>(face * 2 + (rightToLeft ? 1 : 0));
        return key;
    }

    std::unordered_map<std::u32string, std::vector<ShapedGlyph>> runs;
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
        fallbacks.resize(FallbackFiles().size());
    }

    float Advance(char32_t codePoint) { return Measure(codePoint).advance; }
    bool IsPlain(char32_t codePoint) { return Measure(codePoint).plain; }

    const GlyphField& Field(char32_t glyph) {
        const auto [entry, isNew] = fields.try_emplace(glyph);
        if (isNew && (glyph & kShapedGlyph) == 0) {
            entry->second = MakeField(face, GlyphIndex(glyph));
        } else if (isNew) {
            const Face* fallback = Fallback(static_cast<int>((glyph & ~kShapedGlyph) >> kIndexBits) - 1);
            entry->second = fallback ? MakeField(fallback->face, glyph & kIndexMask) : GlyphField{};
        }
        return entry->second;
    }

    int FaceFor(char32_t codePoint, int previous) {
        const auto has = [&](int fallback) {
            const Face* opened = Fallback(fallback);
            return opened && opened->Has(codePoint);
        };
        if (previous > Font::kOwnFace && LeansOnTheOneBefore(codePoint) && has(previous - 1)) {
            return previous;
        }
        if (FT_Get_Char_Index(face, codePoint) != 0) {
            return Font::kOwnFace;
        }
        if (previous > Font::kOwnFace && has(previous - 1)) {
            return previous;
        }
        const std::optional<int> forScript =
            FallbackForScript(hb_unicode_script(hb_unicode_funcs_get_default(), codePoint));
        if (forScript && has(*forScript)) {
            return *forScript + 1;
        }
        for (int fallback = 0; fallback < kGeneralFallbacks; ++fallback) {
            if (has(fallback)) {
                return fallback + 1;
            }
        }
        return Font::kNoFace;
    }

    std::vector<ShapedGlyph> Shape(std::u32string_view run, int faceNumber, bool rightToLeft) {
        if (const std::vector<ShapedGlyph>* known = runs.Find(run, faceNumber, rightToLeft)) {
            return *known;
        }
        const Face* fallback = faceNumber > Font::kOwnFace ? Fallback(faceNumber - 1) : nullptr;
        if (!fallback) {
            return {};
        }
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(run.data()),
                            static_cast<int>(run.size()), 0, static_cast<int>(run.size()));
        hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties(buffer);
        hb_buffer_set_flags(buffer, static_cast<hb_buffer_flags_t>(HB_BUFFER_FLAG_BOT | HB_BUFFER_FLAG_EOT |
                                                                   HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES));
        hb_shape(fallback->font, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        const float perUnit = 1.0f / static_cast<float>(fallback->face->units_per_EM);
        std::vector<ShapedGlyph> glyphs;
        for (unsigned i = 0; i < count; ++i) {
            const hb_glyph_info_t& info = infos[i];
            const hb_glyph_position_t& position = positions[i];
            const int cluster = static_cast<int>(info.cluster);
            if (info.codepoint == 0 || info.codepoint > kIndexMask) {
                glyphs.push_back({.glyph = U'?', .advance = Advance(U'?'), .cluster = cluster});
            } else {
                glyphs.push_back({.glyph = kShapedGlyph | static_cast<char32_t>(faceNumber) << kIndexBits |
                                           static_cast<char32_t>(info.codepoint),
                                  .advance = static_cast<float>(position.x_advance) * perUnit,
                                  .offset = Vec2{static_cast<float>(position.x_offset),
                                                 static_cast<float>(position.y_offset)} *
                                            perUnit,
                                  .cluster = cluster});
            }
        }
        hb_buffer_destroy(buffer);
        return runs.Keep(run, faceNumber, rightToLeft, std::move(glyphs));
    }

private:
    struct Metrics {
        float advance = 0.0f;
        bool plain = false;
    };

    const Metrics& Measure(char32_t codePoint) {
        const auto [entry, isNew] = metrics.try_emplace(codePoint);
        if (isNew) {
            const FT_UInt index = FT_Get_Char_Index(face, codePoint);
            if (FT_Load_Glyph(face, GlyphIndex(codePoint), FT_LOAD_NO_SCALE) == 0) {
                entry->second.advance =
                    static_cast<float>(face->glyph->advance.x) / static_cast<float>(face->units_per_EM);
            }
            entry->second.plain = index != 0 && !ReadsRightToLeft(codePoint);
        }
        return entry->second;
    }

    /// Of the character, or of a question mark where the typeface lacks it.
    FT_UInt GlyphIndex(char32_t codePoint) const {
        const FT_UInt index = FT_Get_Char_Index(face, codePoint);
        return index != 0 ? index : FT_Get_Char_Index(face, U'?');
    }

    static GlyphField MakeField(FT_Face from, FT_UInt index) {
        if (FT_Load_Glyph(from, index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0 ||
            from->glyph->bitmap.rows == 0 || from->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
            return {};
        }
        const FT_GlyphSlotRec& glyph = *from->glyph;
        const CoverageField field(glyph.bitmap);
        return {.width = field.width,
                .height = field.height,
                .topLeft = {static_cast<float>(glyph.bitmap_left - kSpread),
                            static_cast<float>(glyph.bitmap_top + kSpread)},
                .distances = field.Levels()};
    }

    /// Opened the first time it is asked for; none when its file is missing.
    const Face* Fallback(int number) {
        if (number < 0 || static_cast<std::size_t>(number) >= fallbacks.size()) {
            return nullptr;
        }
        std::optional<std::unique_ptr<Face>>& slot = fallbacks[static_cast<std::size_t>(number)];
        if (!slot) {
            auto opened =
                std::make_unique<Face>(library.get(), FallbackFiles()[static_cast<std::size_t>(number)]);
            slot = opened->IsOpen() ? std::move(opened) : nullptr;
        }
        return slot->get();
    }

    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> library{nullptr, FT_Done_FreeType};
    FT_Face face = nullptr;  ///< Owned by the library.
    std::vector<std::optional<std::unique_ptr<Face>>> fallbacks;
    std::unordered_map<char32_t, Metrics> metrics;
    /// Kept, at a few kilobytes each, so that an atlas made anew does not wait for them again.
    std::unordered_map<char32_t, GlyphField> fields;
    ShapedRuns runs;
};

Typeface& TheTypeface() {
    static Typeface typeface;
    return typeface;
}

}  // namespace

float Font::Advance(char32_t codePoint) {
    return TheTypeface().Advance(codePoint);
}

bool Font::IsPlain(char32_t codePoint) {
    return TheTypeface().IsPlain(codePoint);
}

const GlyphField& Font::Field(char32_t glyph) {
    return TheTypeface().Field(glyph);
}

int Font::FaceFor(char32_t codePoint, int previous) {
    return TheTypeface().FaceFor(codePoint, previous);
}

std::vector<ShapedGlyph> Font::Shape(std::u32string_view run, int face, bool rightToLeft) {
    return TheTypeface().Shape(run, face, rightToLeft);
}

}  // namespace tolvane::engine
