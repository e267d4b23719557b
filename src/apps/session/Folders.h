#pragma once

#include <filesystem>

namespace tolvane {

/// `chosen`, unless that is empty; else the content installed with this program, or that of the source tree
/// it was built in. Throws, with a line fit for the player, when the game's content is not there.
std::filesystem::path FindContent(const std::filesystem::path& chosen);

/// The game's folder among the user's data.
std::filesystem::path DefaultProfile();

/// The game's folder among the user's settings, apart from every profile: where the device's secret is kept
/// when the keyring cannot take it. Empty where the user has no home.
std::filesystem::path DeviceFolder();

}  // namespace tolvane
