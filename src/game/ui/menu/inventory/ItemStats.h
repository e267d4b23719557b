#pragma once

#include "game/core/data/ItemSO.h"

namespace tolvane {

/// What an item does, as lines of rich text. A grenade's effect lasts a multiple of `shockTime` seconds.
std::string ItemStats(const ItemSO& item, float shockTime);

}  // namespace tolvane
