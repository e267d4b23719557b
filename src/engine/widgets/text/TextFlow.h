#pragma once

#include <span>

#include "engine/widgets/text/RichText.h"

namespace tolvane::engine {

/// The room that lines of text take, in ems.
struct TextBlock {
    Vec2 size;
    bool splitsWord = false;  ///< A word was longer than a line.
};

/// Breaks the letters into lines of at most `maxWidth` ems, at spaces where it can, and sets each one's pen.
/// `alignment` places the shorter lines: 0 is left, 0.5 the middle and 1 right.
TextBlock FlowLetters(std::span<Letter> letters, float maxWidth, float alignment);

}  // namespace tolvane::engine
