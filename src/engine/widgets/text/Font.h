#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Vec2.h"

namespace tolvane::engine {

/// A glyph as distances to its edge: 128 on the edge, more inside.
struct GlyphField {
    int width = 0;
    int height = 0;
    Vec2 topLeft;                         ///< In pixels from the pen on the baseline, y up.
    std::vector<std::uint8_t> distances;  ///< Rows from the top.
};

/// A glyph of a shaped run, in ems, in the order it stands from left to right.
struct ShapedGlyph {
    char32_t glyph = 0;  ///< Drawn by Font::Field.
    float advance = 0.0f;
    Vec2 offset;      ///< From the pen.
    int cluster = 0;  ///< The first character of the run that it stands for.
};

/// The game's typeface, and the ones it falls back on for the characters it lacks. Measures are in ems, and
/// need no GL.
class Font {
public:
    static constexpr float kCapHeight = 0.711f;
    static constexpr float kLineHeight = 1.2f;
    /// Pixels to the em in a GlyphField.
    static constexpr int kFieldEm = 64;
    /// How many pixels a GlyphField reaches to either side of the edge, which bounds an outline's width.
    static constexpr int kFieldSpread = 12;
    /// The game's own typeface, among those that FaceFor answers.
    static constexpr int kOwnFace = 0;
    /// No typeface has the character: it is drawn as a question mark.
    static constexpr int kNoFace = -1;

    /// Of the game's typeface, as the character is drawn alone.
    static float Advance(char32_t codePoint);
    /// The game's typeface draws it alone, as it stands: it has it, and it reads left to right.
    static bool IsPlain(char32_t codePoint);
    /// A code point is drawn from the game's typeface, where a character that it lacks is a question mark;
    /// otherwise it is a ShapedGlyph's. Made once for each.
    static const GlyphField& Field(char32_t glyph);

    /// The typeface to draw a character in, after one drawn in `previous`. Typefaces to fall back on are
    /// opened when they are first needed; a missing one is passed over.
    static int FaceFor(char32_t codePoint, int previous);
    /// Sets a run of characters in one typeface that FaceFor answered, joining and reordering them as its
    /// script needs. A glyph that the typeface lacks comes out as the game's question mark.
    static std::vector<ShapedGlyph> Shape(std::u32string_view run, int face, bool rightToLeft);
};

}  // namespace tolvane::engine
