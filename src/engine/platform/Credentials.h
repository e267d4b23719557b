#pragma once

#include <filesystem>
#include <future>
#include <stop_token>

#include "engine/platform/Keyring.h"
#include "engine/platform/ValueTable.h"

namespace tolvane::engine {

/// Protected storage for passwords: the desktop's keyring, and where there is none a file in the profile that
/// only the user can read. They are fetched in the background from the start, and stored in the background.
class Credentials {
public:
    /// With no folder nothing is read or written.
    Credentials(const std::filesystem::path& folder, bool useKeyring);
    ~Credentials();

    std::optional<std::string> Get(std::string_view name);
    void Set(std::string_view name, std::string secret);

private:
    ValueTable& Secrets();
    ValueTable Load();
    void Store(const std::string& text) const;

    const std::filesystem::path file;
    std::stop_source giveUp;
    std::optional<Keyring> keyring;
    ValueTable secrets;
    std::future<ValueTable> loading;
    std::future<void> storing;
};

}  // namespace tolvane::engine
