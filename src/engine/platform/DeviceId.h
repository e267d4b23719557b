#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tolvane::engine {

/// What tells this machine and user from all others; empty where the system does not say.
std::string MachineIdentity();

/// TOLVANE_DEVICE_ID if that is set, else a hash of `identity` that is particular to this game. Where that
/// gives nothing, or fewer than 8 characters, a random identifier is made and kept in `profile`.
std::string FindDeviceId(std::string_view identity, const std::filesystem::path& profile);

}  // namespace tolvane::engine
