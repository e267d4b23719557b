#pragma once

#include "game/Game.h"

namespace tolvane {

/// Something on the screen that answers a finger.
struct Sight {
    Ref<Entity> entity;
    Vec2 position;  ///< Where a finger reaches it.
};

/// The widgets that take a tap or a drag, and that nothing covers.
List<Sight> ControlsInReach();
/// The same, and the markers and buildings that show behind the interface.
List<Sight> SightsInReach();
/// The windows, result screens and tutorials that are shown, by their entities' names.
List<std::string> OpenWindows();

}  // namespace tolvane
