#pragma once

// The runtime's vocabulary, which all of the game's code speaks.

#include "engine/scene/Essentials.h"

namespace tolvane {

using namespace engine;

}  // namespace tolvane
