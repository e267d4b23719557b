#include "engine/widgets/text/TextFlow.h"

#include "engine/widgets/text/Font.h"

namespace tolvane::engine {

namespace {

/// Ems by which a line may overshoot, so that text given exactly its own width does not wrap.
constexpr float kSlack = 1e-3f;

struct Line {
    std::size_t length;
    bool splitsWord = false;
};

Line FirstLine(std::span<const Letter> letters, float maxWidth) {
    float width = 0.0f;
    std::size_t afterLastSpace = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (letters[i].codePoint == U'\n') {
            return {i + 1};
        }
        width += letters[i].advance;
        if (letters[i].IsBlank()) {
            afterLastSpace = i + 1;
        } else if (width > maxWidth + kSlack && i > 0) {
            return afterLastSpace > 0 ? Line{afterLastSpace} : Line{i, true};
        }
    }
    return {letters.size()};
}

/// Sets the line below `top` about x = 0, and answers its size without the blanks at its end.
Vec2 SetLine(std::span<Letter> line, float top, float alignment) {
    float pen = 0.0f;
    float width = 0.0f;
    float scale = 0.0f;
    for (Letter& letter : line) {
        letter.pen.x = pen;
        pen += letter.advance;
        width = letter.IsBlank() ? width : pen;
        scale = std::max(scale, letter.scale);
    }
    // Capitals sit in the middle of their line, so that a label looks centred on its button.
    const float baseline = top - scale * (Font::kLineHeight + Font::kCapHeight) / 2;
    for (Letter& letter : line) {
        letter.pen = {letter.pen.x - width * alignment, baseline + letter.rise};
    }
    return {width, scale * Font::kLineHeight};
}

}  // namespace

TextBlock FlowLetters(std::span<Letter> letters, float maxWidth, float alignment) {
    TextBlock block;
    for (std::span<Letter> rest = letters; !rest.empty();) {
        const Line line = FirstLine(rest, maxWidth);
        const Vec2 size = SetLine(rest.first(line.length), -block.size.y, alignment);
        block.size = {std::max(block.size.x, size.x), block.size.y + size.y};
        block.splitsWord |= line.splitsWord;
        rest = rest.subspan(line.length);
    }
    for (Letter& letter : letters) {
        letter.pen.x += block.size.x * alignment;
    }
    return block;
}

}  // namespace tolvane::engine
