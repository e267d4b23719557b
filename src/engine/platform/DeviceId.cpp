#include "engine/platform/DeviceId.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <sodium.h>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Keyring.h"

namespace tolvane::engine {
namespace {

constexpr std::size_t kShortestId = 8;
constexpr std::size_t kSecretBytes = 32;
constexpr std::string_view kSecretFile = "device-secret";
/// Keeps the hash apart from what any other program derives from the same machine.
constexpr std::string_view kHashPrefix = "tolvane device identifier:";

using IdBytes = std::array<unsigned char, 16>;

template <std::size_t size>
std::string Hex(const std::array<unsigned char, size>& bytes) {
    std::array<char, 2 * size + 1> text{};
    return sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
}

void RequireRandomNumbers() {
    if (sodium_init() < 0) {
        throw std::runtime_error("the system offers no source of random numbers");
    }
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

std::string KeptDeviceSecret(const std::filesystem::path& folder, bool useKeyring) {
    RequireRandomNumbers();
    const std::filesystem::path file = folder / kSecretFile;
    const auto kept = [&file] {
        std::string secret = FirstLine(file);
        return secret.size() == 2 * kSecretBytes ? secret : "";
    };
    // There is a file only where the keyring could not take the secret, and from then on it is the secret.
    if (std::string secret = kept(); !secret.empty()) {
        return secret;
    }
    const std::optional<Keyring> keyring = useKeyring ? std::optional(Keyring::ForDevice({})) : std::nullopt;
    const std::optional<std::string> inKeyring = keyring ? keyring->Load() : std::nullopt;
    if (inKeyring && inKeyring->size() == 2 * kSecretBytes) {
        return *inKeyring;
    }
    std::array<unsigned char, kSecretBytes> bytes;
    randombytes_buf(bytes.data(), bytes.size());
    std::string secret = Hex(bytes);
    // A keyring that could not be read may hold one already, which must not be written over.
    if (inKeyring && keyring->Store(secret)) {
        return secret;
    }
    try {
        std::error_code error;
        if (std::filesystem::create_directories(folder, error)) {
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
        }
        // Another run of the game may have been quicker.
        return WriteFileOnce(file, secret + '\n') ? secret : kept();
    } catch (const std::system_error& error) {
        Log::Report("cannot save to ", file.string(), ": ", error.code().message());
        return "";
    }
}

std::string FindDeviceId(std::string_view identity, const std::filesystem::path& profile) {
    RequireRandomNumbers();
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
