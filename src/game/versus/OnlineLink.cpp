/*
 * Builds the online client's settings from online.yaml, the runtime options and a device key kept
 * in the secrets, then pumps the client in the input phase. The constructor settles the database
 * folder first, because the settings need it, and sets the record type before it subscribes the
 * pump.
 */
#include "game/versus/OnlineLink.h"

#include "engine/platform/Platform.h"
#include "game/versus/Game_Services.h"

namespace tolvane {
namespace {

constexpr std::string_view kDeviceKeyName = "DeviceKey";

/// What tells a server that it is this game that calls.
struct Application {
    static Application Load() {
        Application application;
        Reader reader;
        ReadValue(Content::File("online.yaml"), application, reader);
        reader.Finish();
        return application;
    }

    void Describe(Fields& fields) {
        fields.Optional("address", address);
        fields.Required("applicationId", id);
        fields.Required("applicationKey", key);
    }

    std::string address;
    std::string id;
    std::string key;
};

/// Kept once it is made. A profile whose account was made under an identifier of before keeps the key it was
/// made with; a new account gets the device's own.
std::string DeviceKey() {
    const std::optional<std::string> kept = Platform::Secrets().Get(kDeviceKeyName);
    const std::string login = Platform::Prefs().GetString(Game_Services::kLoginKey);
    // The kept key stays in use just for a non-empty login that differs from the current device
    // identifier. In the other cases the key is derived again.
    if (kept && !login.empty() && login != Game_Services::GetDeviceID()) {
        return *kept;
    }
    std::string key = online::DeriveDeviceKey(Platform::DeviceId());
    // An empty optional compares unequal to a string, so this also stores the key on the first
    // run.
    if (kept != key) {
        Platform::Secrets().Set(kDeviceKeyName, key);
    }
    return key;
}

online::ClientSettings SettingsFor(const std::string& address, const std::filesystem::path& folder) {
    const Application application = Application::Load();
    const Runtime::Options& options = Runtime::Current().options;
    // An address passed in wins over the one in online.yaml.
    return {.address = address.empty() ? application.address : address,
            .applicationId = application.id,
            .applicationKey = application.key,
            .deviceKey = DeviceKey(),
            .databaseFile = folder / "service.db",
            .practiceBases = options.content / "practice/bases.yaml",
            .documentsFolder = options.content / "documents",
            .lockstep = options.lockstep ? std::optional(online::Lockstep{options.seed}) : std::nullopt,
            .log = [](const std::string& line) { Log::Error(line); }};
}

// Loading is the whole check: a missing applicationId or applicationKey comes up here, before a
// client is built.
const ContentCheck check([] { Application::Load(); });

}  // namespace

// Members are initialized in the order of their declaration, so scratch exists before client and
// can be filled here. It is destroyed after client, so the temporary folder outlasts the database
// that is open in it.
OnlineLink::OnlineLink(const std::string& address)
    : client(SettingsFor(address,
                         Platform::Profile().empty() ? scratch.emplace().Path() : Platform::Profile())) {
    client.SetUserType<TolvaneUser>();
    Runtime::On(Phase::Input).Subscribe(this, [this] { client.Pump(Clock::RealDelta()); });
}

}  // namespace tolvane
