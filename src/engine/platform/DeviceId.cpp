#include "engine/platform/DeviceId.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sodium.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool IsSecret(std::string_view text) {
    return text.size() == 2 * kSecretBytes &&
           std::ranges::all_of(text, [](unsigned char letter) { return std::isxdigit(letter) != 0; });
}

/// The secret that `file` holds; empty where it is a file of this user's own that holds none, and so may be
/// put aside; none where there is no file, or it is not the user's own, which is left alone. Where others
/// could read it, it is closed to them first.
std::optional<std::string> SecretIn(const std::filesystem::path& file) {
    const OpenFile in(file, O_RDONLY | O_NONBLOCK);
    struct stat about {};
    if (in.descriptor < 0 || fstat(in.descriptor, &about) != 0 || !S_ISREG(about.st_mode) ||
        about.st_uid != geteuid()) {
        return std::nullopt;
    }
    if ((about.st_mode & (S_IRWXG | S_IRWXO)) != 0 && fchmod(in.descriptor, S_IRUSR | S_IWUSR) == 0) {
        Log::Report(file.string(), " could be read by others, and now only its owner can");
    }
    std::array<char, 2 * kSecretBytes + 2> text{};
    const ssize_t count = TEMP_FAILURE_RETRY(read(in.descriptor, text.data(), text.size()));
    std::string_view secret(text.data(), count > 0 ? static_cast<std::size_t>(count) : 0);
    if (secret.ends_with('\n')) {
        secret.remove_suffix(1);
    }
    return IsSecret(secret) ? std::string(secret) : "";
}

/// Puts `secret` in place of a file that holds none, which is kept aside, unless another run of the game that
/// found it too was quicker.
std::string ReplaceDamaged(const std::filesystem::path& file, const std::string& secret) {
    const OpenFile lock(Concat(file.string(), ".lock"), O_RDWR | O_CREAT | O_NOFOLLOW);
    if (lock.descriptor < 0 || TEMP_FAILURE_RETRY(flock(lock.descriptor, LOCK_EX)) != 0) {
        throw std::system_error(errno, std::generic_category());
    }
    if (const std::optional<std::string> kept = SecretIn(file); kept != "") {
        return kept.value_or("");
    }
    std::filesystem::rename(file, NameForDamaged(file));
    return WriteFileOnce(file, secret + '\n') ? secret : SecretIn(file).value_or("");
}

}  // namespace

std::string KeptDeviceSecret(const std::filesystem::path& folder, bool useKeyring) {
    RequireRandomNumbers();
    const std::filesystem::path file = folder / kSecretFile;
    // The keyring's comes first: a file is made only in a run where the keyring could not be reached, or was
    // never there, and one such run must not part the device from the secret that its accounts were made
    // with.
    const std::optional<Keyring> keyring = useKeyring ? std::optional(Keyring::ForDevice({})) : std::nullopt;
    const std::optional<std::string> inKeyring = keyring ? keyring->Load() : std::nullopt;
    if (inKeyring && IsSecret(*inKeyring)) {
        return *inKeyring;
    }
    const std::optional<std::string> inFile = SecretIn(file);
    if (inFile && !inFile->empty()) {
        return *inFile;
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
        if (inFile) {
            return ReplaceDamaged(file, secret);
        }
        // Another run of the game may have been quicker. A file that is not the user's own stays, unused.
        return WriteFileOnce(file, secret + '\n') ? secret : SecretIn(file).value_or("");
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
