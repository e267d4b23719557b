#pragma once

#include <span>

#include "engine/widgets/text/RichText.h"

namespace tolvane::engine {

/// Gives each letter its level of embedding, and sets the runs that the game's typeface lacks in those it
/// falls back on, as their scripts join and order them. Letters that it draws alone are left as they are.
/// Lines read left to right where `leftToRight` says so, as the game's own texts do whatever names they hold;
/// otherwise each takes the direction of its first letter that has one, as a name alone does.
void ShapeLetters(std::span<Letter> letters, bool leftToRight);

}  // namespace tolvane::engine
