#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace tolvane::online {

/// A ready-made opponent, so that a player alone on a service has someone to fight.
struct PracticeBase {
    struct Building {
        int id = 0;
        std::array<float, 3> position{};  ///< From the base's root.
        float yawDegrees = 0;
    };

    std::string nickname;
    int rating = 0;
    int avatar = 0;
    std::vector<int> equipment;  ///< Item ids by slot, -1 for none; the first three are the grenades.
    std::vector<Building> buildings;

    /// The versus data as a player's record holds it under "PlayerData".
    std::string PlayerData() const;
};

/// Throws `std::runtime_error`, with file and line, at the first mistake. Whether the ids are in the game's
/// catalogues is for the game to check.
std::vector<PracticeBase> LoadPracticeBases(const std::filesystem::path& file);

}  // namespace tolvane::online
