#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/widgets/text/Font.h"

namespace tolvane::engine {

/// One character or inline sprite, with what the tags around it say. Measures are in ems of the whole text.
struct Letter {
    static constexpr float kSpriteSize = 1.25f;

    char32_t codePoint = 0;
    int sprite = -1;  ///< Its number in the theme's sprite sheet, or -1 for a character.
    float scale = 1.0f;
    float advance = 0.0f;
    float rise = 0.0f;
    std::optional<Color> color;
    Vec2 pen;  ///< Set by FlowLetters: from the block's top left to the letter's place on its baseline.
    /// Of embedding, odd where the letter reads right to left among its neighbours.
    std::uint8_t level = 0;
    /// Drawn as `glyphs` rather than as its character: set with its neighbours in a typeface that the game
    /// falls back on, or a bracket mirrored where it reads right to left. It has none where the glyphs of an
    /// earlier letter take it in. Their offsets are from the pen, in ems.
    bool shaped = false;
    std::vector<ShapedGlyph> glyphs;

    bool IsBlank() const { return codePoint == U' ' || codePoint == U'\n'; }
};

/// Reads `<br>`, `<sprite=N>`, `<size=130%>`, `<color=#RRGGBB>`, `<cspace=0.1em>` and `<voffset=0.1em>` with
/// their closing tags. A bare number in a tag is in the units of `fontSize`. What is no tag stays as written.
/// Its lines read left to right, even where a name that reads right to left comes first.
void ReadRichText(std::string_view text, float fontSize, std::vector<Letter>& letters);
/// Each line reads in the direction of its first letter that has one.
void ReadPlainText(std::string_view text, std::vector<Letter>& letters);

/// Makes text from outside, such as a nickname, safe to put into rich text: it shows exactly as written.
std::string Verbatim(std::string_view text);

}  // namespace tolvane::engine
