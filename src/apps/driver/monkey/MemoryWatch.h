#pragma once

#include <set>

#include "game/Game.h"

namespace tolvane {

/// What the game holds at one moment.
struct Footprint {
    static Footprint Now();
    void Describe(Fields& fields);

    int entities = 0;  ///< Outside the scene's tree.
    int tasks = 0;
    int tweens = 0;
    int residentMiB = 0;
};

/// Compares what the game holds each time the menu has loaded, to find what a visit to a scene leaves behind.
class MemoryWatch {
public:
    /// Call as each scene has loaded. Throws when the game has grown.
    void SceneLoaded();

    /// The first visit to a scene fills the caches of its content, so the measuring starts again after it.
    Footprint baseline;
    Footprint latest;
    int returns = 0;

private:
    std::set<std::string> known;
    bool warmingUp = true;
    int returnsAboveBaseline = 0;
};

}  // namespace tolvane
