#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane::online {

/// Makes a playtest repeatable. Every request is answered by the next `Pump`, which waits for it. The
/// built-in service draws its searches and its identity from the seed, hashes passwords cheaply, and keeps a
/// clock that starts at noon on 2030-01-01 and moves only with `Pump` and `SetServiceTime`.
struct Lockstep {
    std::uint64_t seed = 0;
};

struct ClientSettings {
    /// "https://HOST[:PORT]", or "http://" for loopback. Empty runs the built-in service and opens no port.
    std::string address;
    std::string applicationId;
    std::string applicationKey;
    /// From `DeriveDeviceKey`. An account opens only with the key it was registered with.
    std::string deviceKey;
    /// The authorities that vouch for the server, in place of the system's. Optional.
    std::filesystem::path trustedCertificates;

    /// The built-in service's database, created with its folder when missing.
    std::filesystem::path databaseFile;
    /// The opponents the built-in service starts with: content/practice/bases.yaml. Optional.
    std::filesystem::path practiceBases;
    /// Where the built-in service finds "PP.txt" and "Terms.txt": content/documents.
    std::filesystem::path documentsFolder;

    std::optional<Lockstep> lockstep;
    /// Told, from `Pump`, why the client cannot start yet. Optional.
    std::function<void(const std::string& line)> log;
};

/// The secret that ties an account to a device: the same for the same identifier, which it does not reveal.
std::string DeriveDeviceKey(std::string_view deviceIdentifier);
/// The password of the account that a device registers for itself, in the same way.
std::string DeriveDevicePassword(std::string_view deviceIdentifier);

}  // namespace tolvane::online
