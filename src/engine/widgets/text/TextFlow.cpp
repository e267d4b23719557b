#include "engine/widgets/text/TextFlow.h"

#include <algorithm>
#include <limits>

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

/// The letters of a line from left to right: each run that reads right to left is turned round, from the
/// deepest level out. Blanks at the end stay there.
void OrderForSight(std::span<Letter> line, std::vector<Letter*>& order) {
    order.clear();
    for (Letter& letter : line) {
        order.push_back(&letter);
    }
    std::size_t inside = order.size();
    while (inside > 0 && order[inside - 1]->IsBlank()) {
        --inside;
    }
    const auto words = std::span(order).first(inside);
    std::uint8_t deepest = 0;
    std::uint8_t shallowestOdd = std::numeric_limits<std::uint8_t>::max();
    for (const Letter* letter : words) {
        deepest = std::max(deepest, letter->level);
        shallowestOdd = letter->level % 2 == 1 ? std::min(shallowestOdd, letter->level) : shallowestOdd;
    }
    for (int level = deepest; level >= shallowestOdd; --level) {
        for (auto run = words.begin(); run != words.end();) {
            const auto deep = [level](const Letter* letter) { return letter->level >= level; };
            run = std::find_if(run, words.end(), deep);
            const auto end = std::find_if_not(run, words.end(), deep);
            std::reverse(run, end);
            run = end;
        }
    }
}

/// Sets the line below `top` about x = 0, and answers its size without the blanks at its end.
Vec2 SetLine(std::span<Letter> line, float top, float alignment) {
    const bool turns = std::ranges::any_of(line, [](const Letter& letter) { return letter.level > 0; });
    thread_local std::vector<Letter*> order;
    if (turns) {
        OrderForSight(line, order);
    }
    float pen = 0.0f;
    float width = 0.0f;
    float scale = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        Letter& letter = turns ? *order[i] : line[i];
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
