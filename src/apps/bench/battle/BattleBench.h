#pragma once

#include <filesystem>
#include <string>

namespace tolvane::bench {

struct BattleBenchOptions {
    float seconds = 10.0f;  ///< Of the game's time.
    std::string only;       ///< The one part to run; empty for all.
    std::filesystem::path shots;
};

/// Plays a heavy fight without a picture and at each graphics level, loads every scene, and prints the
/// figures. Throws if the game had a fault, or if drawing changed the course of the fight.
void RunBattleBench(const BattleBenchOptions& options);

}  // namespace tolvane::bench
