#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tolvane::engine {

/// A random secret that stands for this user on this machine in every profile: made once, and kept in the
/// desktop's keyring, or else in `folder` in a file that only the user can read. Nothing else derives it.
/// Empty when it can be neither made nor kept.
std::string KeptDeviceSecret(const std::filesystem::path& folder, bool useKeyring);

/// TOLVANE_DEVICE_ID if that is set, else a hash of `identity` that is particular to this game. Where that
/// gives nothing, or fewer than 8 characters, a random identifier is made and kept in `profile`.
std::string FindDeviceId(std::string_view identity, const std::filesystem::path& profile);

}  // namespace tolvane::engine
