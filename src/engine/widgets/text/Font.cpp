#include "engine/widgets/text/Font.h"

#include <memory>
#include <stdexcept>
#include <unordered_map>

#include <freetype/freetype.h>
#include <freetype/ftmodapi.h>

namespace tolvane::engine {

namespace {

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
        FT_Property_Set(opened, "bsdf", "spread", &Font::kFieldSpread);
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
        // Distances taken from a rendered bitmap cost a fraction of those taken from the outline.
        if (!Load(codePoint, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) || face->glyph->bitmap.rows == 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0) {
            return {};
        }
        const FT_GlyphSlotRec& glyph = *face->glyph;
        GlyphField field{
            .width = static_cast<int>(glyph.bitmap.width),
            .height = static_cast<int>(glyph.bitmap.rows),
            .topLeft = {static_cast<float>(glyph.bitmap_left), static_cast<float>(glyph.bitmap_top)}};
        for (std::ptrdiff_t row = 0; row < field.height; ++row) {
            const std::uint8_t* first = glyph.bitmap.buffer + row * glyph.bitmap.pitch;
            field.distances.insert(field.distances.end(), first, first + field.width);
        }
        return field;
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
