#pragma once

#include <cstdint>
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

/// The game's one typeface. Measures are in ems, and need no GL.
class Font {
public:
    static constexpr float kCapHeight = 0.711f;
    static constexpr float kLineHeight = 1.2f;
    /// Pixels to the em in a GlyphField.
    static constexpr int kFieldEm = 64;
    /// How many pixels a GlyphField reaches to either side of the edge, which bounds an outline's width.
    static constexpr int kFieldSpread = 12;

    static float Advance(char32_t codePoint);
    /// A character that the typeface lacks is drawn as a question mark. Made once for each character.
    static const GlyphField& Field(char32_t codePoint);
};

}  // namespace tolvane::engine
