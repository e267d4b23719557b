#pragma once

#include <optional>
#include <stop_token>
#include <string>

namespace tolvane::engine {

/// One entry in the desktop's keyring: a profile's, or the device's own. Calls block, for as long as it takes
/// the player to unlock it.
class Keyring {
public:
    Keyring(std::string profile, std::stop_token giveUp)
        : profile(std::move(profile)), giveUp(std::move(giveUp)) {}
    /// The one entry, for all profiles, of the secret that stands for this user's device.
    static Keyring ForDevice(std::stop_token giveUp);

    /// Empty when nothing is stored; none when the keyring cannot be reached.
    std::optional<std::string> Load() const;
    bool Store(const std::string& secret) const;

private:
    std::string profile;  ///< Empty for the device's entry.
    std::stop_token giveUp;
};

}  // namespace tolvane::engine
