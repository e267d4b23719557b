#include "engine/widgets/text/Shaping.h"

#include <fribidi.h>

namespace tolvane::engine {

namespace {

/// What a sprite counts as among the characters.
constexpr char32_t kObject = 0xFFFC;

char32_t CharacterOf(const Letter& letter) {
    return letter.sprite >= 0 ? kObject : letter.codePoint;
}

/// By the rules of bidirectional text, in a paragraph that reads left to right, or else in the direction of
/// its first strong letter.
void SetLevels(std::span<Letter> paragraph, bool leftToRight) {
    const auto length = static_cast<FriBidiStrIndex>(paragraph.size());
    std::vector<FriBidiChar> characters;
    for (const Letter& letter : paragraph) {
        characters.push_back(CharacterOf(letter));
    }
    std::vector<FriBidiCharType> types(paragraph.size());
    std::vector<FriBidiBracketType> brackets(paragraph.size());
    std::vector<FriBidiLevel> levels(paragraph.size());
    fribidi_get_bidi_types(characters.data(), length, types.data());
    fribidi_get_bracket_types(characters.data(), length, types.data(), brackets.data());
    FriBidiParType direction = leftToRight ? FRIBIDI_PAR_LTR : FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                            levels.data()) == 0) {
        return;  // Out of memory: it stays left to right.
    }
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        paragraph[i].level = static_cast<std::uint8_t>(levels[i]);
    }
}

/// A bracket that reads right to left is drawn as its mirror image, as its partner.
void Mirror(Letter& letter) {
    FriBidiChar mirror = 0;
    if (letter.level % 2 == 1 && letter.sprite < 0 && fribidi_get_mirror_char(letter.codePoint, &mirror) &&
        mirror != letter.codePoint) {
        letter.shaped = true;
        letter.glyphs = {{.glyph = static_cast<char32_t>(mirror)}};
    }
}

/// Hands the glyphs of a run to the first letter of each cluster, and leaves the others without.
void SetRun(std::span<Letter> run, int face) {
    std::u32string characters;
    for (const Letter& letter : run) {
        characters += letter.codePoint;
    }
    const bool rightToLeft = run.front().level % 2 == 1;
    const float scale = run.front().scale;
    // What cspace adds after each letter, which the run keeps.
    std::vector<float> spacing;
    for (Letter& letter : run) {
        spacing.push_back(letter.advance - Font::Advance(letter.codePoint) * scale);
        letter.shaped = true;
        letter.glyphs.clear();
        letter.advance = 0.0f;
    }
    for (const ShapedGlyph& shaped : Font::Shape(characters, face, rightToLeft)) {
        Letter& first =
            run[static_cast<std::size_t>(std::clamp(shaped.cluster, 0, static_cast<int>(run.size()) - 1))];
        first.glyphs.push_back(
            {.glyph = shaped.glyph,
             .offset = Vec2{first.advance + shaped.offset.x * scale, shaped.offset.y * scale}});
        first.advance += shaped.advance * scale;
    }
    for (std::size_t i = 0; i < run.size(); ++i) {
        run[i].advance += run[i].glyphs.empty() ? 0.0f : spacing[i];
    }
}

/// Runs of one typeface that the game falls back on, one direction and one size.
void SetRuns(std::span<Letter> paragraph) {
    std::vector<int> faces;
    int previous = Font::kOwnFace;
    for (const Letter& letter : paragraph) {
        previous = letter.sprite >= 0 ? Font::kOwnFace : Font::FaceFor(letter.codePoint, previous);
        faces.push_back(previous);
    }
    for (std::size_t begin = 0; begin < paragraph.size();) {
        const Letter& first = paragraph[begin];
        std::size_t end = begin + 1;
        while (end < paragraph.size() && faces[end] == faces[begin] && paragraph[end].level == first.level &&
               paragraph[end].scale == first.scale) {
            ++end;
        }
        if (faces[begin] > Font::kOwnFace) {
            SetRun(paragraph.subspan(begin, end - begin), faces[begin]);
        } else {
            for (Letter& letter : paragraph.subspan(begin, end - begin)) {
                Mirror(letter);
            }
        }
        begin = end;
    }
}

}  // namespace

void ShapeLetters(std::span<Letter> letters, bool leftToRight) {
    for (std::span<Letter> rest = letters; !rest.empty();) {
        const auto newline = std::ranges::find(rest, U'\n', &Letter::codePoint);
        const auto length = static_cast<std::size_t>(newline - rest.begin());
        if (length > 0) {
            SetLevels(rest.first(length), leftToRight);
            SetRuns(rest.first(length));
        }
        rest = rest.subspan(std::min(length + 1, rest.size()));
    }
}

}  // namespace tolvane::engine
