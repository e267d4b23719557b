#include "engine/platform/Credentials.h"

#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace tolvane::engine {
namespace {

/// How long closing the game waits for a keyring that is asking the player something.
constexpr std::chrono::seconds kPatience{2};

}  // namespace

Credentials::Credentials(const std::filesystem::path& folder, bool useKeyring)
    : file(folder.empty() ? folder : folder / "credentials.json") {
    if (file.empty()) {
        return;
    }
    if (useKeyring) {
        keyring.emplace(folder.string(), giveUp.get_token());
    }
    loading = std::async(std::launch::async, [this] { return Load(); });
}

Credentials::~Credentials() {
    if (storing.valid()) {
        storing.wait_for(kPatience);
    }
    giveUp.request_stop();
}

std::optional<std::string> Credentials::Get(std::string_view name) {
    return FindValue<std::string>(Secrets(), name);
}

void Credentials::Set(std::string_view name, std::string secret) {
    Secrets().insert_or_assign(std::string(name), std::move(secret));
    if (file.empty()) {
        return;
    }
    auto store = [this, earlier = std::move(storing), text = ValueTableText(secrets)] {
        if (earlier.valid()) {
            earlier.wait();
        }
        Store(text);
    };
    storing = std::async(std::launch::async, std::move(store));
}

ValueTable& Credentials::Secrets() {
    if (loading.valid()) {
        secrets = loading.get();
    }
    return secrets;
}

ValueTable Credentials::Load() {
    ValueTable loaded = ParseValueTable(ReadWholeFile(file).value_or("")).value_or(ValueTable{});
    if (const auto text = keyring ? keyring->Load() : std::nullopt) {
        // The file is there only if the keyring failed the last time, so what it holds is newer.
        loaded.merge(ParseValueTable(*text).value_or(ValueTable{}));
    } else {
        keyring.reset();  // An entry that could not be read must not be written over.
    }
    return loaded;
}

void Credentials::Store(const std::string& text) const {
    try {
        if (keyring && keyring->Store(text)) {
            std::filesystem::remove(file);
        } else {
            ReplaceFile(file, text);
        }
    } catch (const std::system_error& error) {
        Log::Report("cannot save to ", file.string(), ": ", error.code().message());
    }
}

}  // namespace tolvane::engine
