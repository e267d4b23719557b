#include "engine/platform/DeviceId.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <sodium.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace tolvane::engine {
namespace {

constexpr std::size_t kShortestId = 8;
/// Keeps the hash apart from what any other program derives from the same machine.
constexpr std::string_view kHashPrefix = "tolvane device identifier:";

using IdBytes = std::array<unsigned char, 16>;

std::string Hex(const IdBytes& bytes) {
    std::array<char, 2 * sizeof(IdBytes) + 1> text{};
    return sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
}

std::string FirstLine(const std::filesystem::path& file) {
    std::string line;
    std::getline(std::ifstream(file), line);
    return line;
}

std::string HashedId(std::string_view identity) {
    const std::string input = Concat(kHashPrefix, identity);
    IdBytes hash;
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(input.data()),
                       input.size(), nullptr, 0);
    return Hex(hash);
}

std::string RandomId() {
    IdBytes bytes;
    randombytes_buf(bytes.data(), bytes.size());
    return Hex(bytes);
}

std::string KeptId(const std::filesystem::path& file) {
    std::string id = FirstLine(file);
    if (id.size() < kShortestId) {
        id = RandomId();
        try {
            ReplaceFile(file, id + '\n');
        } catch (const std::system_error& error) {
            Log::Report("cannot save to ", file.string(), ": ", error.what());
        }
    }
    return id;
}

}  // namespace

std::string MachineIdentity() {
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        // Images that have never booted hold nothing there, or this word.
        if (const std::string id = FirstLine(file); id.size() >= kShortestId && id != "uninitialized") {
            return Concat(id, ':', getuid());
        }
    }
    return "";
}

std::string FindDeviceId(std::string_view identity, const std::filesystem::path& profile) {
    if (sodium_init() < 0) {
        throw std::runtime_error("the system offers no source of random numbers");
    }
    std::string id;
    if (const char* chosen = std::getenv("TOLVANE_DEVICE_ID"); chosen && *chosen) {
        id = chosen;
    } else if (!identity.empty()) {
        id = HashedId(identity);
    }
    if (id.size() >= kShortestId) {
        return id;
    }
    return profile.empty() ? RandomId() : KeptId(profile / "device-id");
}

}  // namespace tolvane::engine
