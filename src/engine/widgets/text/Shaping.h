#pragma once

#include <span>

#include "engine/widgets/text/RichText.h"

namespace tolvane::engine {

/// Gives each letter its level of embedding, and sets the runs that the game's typeface lacks in those it
/// falls back on, as their scripts join and order them. Letters that it draws alone are left as they are.
void ShapeLetters(std::span<Letter> letters);

}  // namespace tolvane::engine
