#pragma once

#include "apps/driver/Playtest.h"

namespace tolvane {

/// Goes from wherever the game is to the campaign map, by the buttons that a player would take, and makes
/// sure that the menu works there. Throws, naming what is on the screen, when there is no such way.
void FindWayOut(Playtest& playtest);

}  // namespace tolvane
