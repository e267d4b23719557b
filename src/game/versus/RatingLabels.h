#pragma once

// How ratings are shown, wherever they are.

#include "engine/widgets/text/Text.h"
#include "game/Game.h"

namespace tolvane {

/// "+16", "0" or "-16".
std::string SignedText(std::int64_t change);
/// Counts the label from one rating to the other, in the colour of good or bad news, and leaves it white.
Tween CountRating(const Component& owner, Ref<Text> label, int was, int now);

}  // namespace tolvane
