/*
 * Signs the player in to the online service and sends changes of the account's record and rating
 * to it. Activate waits for the client, and Connect then logs in or registers; on success both
 * load the record through LoadPlayerInfo, store the login, and end in Connected, whose flag the
 * later uploads check. Requests answer through callbacks tied to a component's lifetime, so a
 * method returns before its work is done.
 */
#include "game/versus/Game_Services.h"

#include <cctype>

#include "engine/platform/Platform.h"
#include "game/core/data/GameData.h"
#include "game/core/data/GlobalData.h"
#include "game/versus/OnlineLink.h"

namespace tolvane {
namespace {

const RegisterComponents<Game_Services> registered;

constexpr std::string_view kLoginKey = Game_Services::kLoginKey;
constexpr std::string_view kPasswordKey = "LoginPassword";
constexpr std::string_view kServiceKey = "LoginService";  ///< The service that the stored login belongs to.

constexpr std::size_t kLoginStart = 4;
constexpr std::size_t kLongestLogin = 12;
constexpr auto kConnectionPollTime = 1000ms;
constexpr auto kRankEventDelay = 2000ms;

/// Empty when there is none for the service that the client is talking to.
std::string StoredLogin() {
    const Preferences& prefs = Platform::Prefs();
    const std::string service = OnlineLink::Client().serviceId();
    // A login stored without a service falls back to the current one and so counts as belonging to
    // it. One stored under another service gives an empty string, which makes Connect register.
    return prefs.GetString(kServiceKey, service) == service ? prefs.GetString(kLoginKey) : "";
}

void StoreLogin(const std::string& login, const std::string& password) {
    if (Platform::Secrets().Get(kPasswordKey) != password) {
        Platform::Secrets().Set(kPasswordKey, password);
    }
    Preferences& prefs = Platform::Prefs();
    prefs.SetString(kLoginKey, login);
    prefs.SetString(kServiceKey, OnlineLink::Client().serviceId());
    // StoredPassword reads this preference only when Platform::Secrets has no password, which was
    // set above.
    prefs.Delete(kPasswordKey);
}

NetworkData StartingVersusData() {
    NetworkData data;
    data.eI.assign(PlayerData::kEquipmentSlots, -1);
    data.eI[0] = 0;
    data.pS.assign(PlayerData::kSkillSlots, 0);
    return data;
}

// Sends only the fields named in `keys`, so the caller sets them on the record first. There must
// be a local user, which the callers ensure by checking `connected`.
void Upload(const Object* owner, Game_Services::Result res, const std::vector<std::string>& keys) {
    Game_Services::LocalUser()->Save(
        OnlineLink::Client(), keys, owner->Lifetime(),
        [res = std::move(res)](bool success, const std::string&) { res(success); });
}

}  // namespace

void Game_Services::Describe(Fields& fields) {
    fields.Required("autoPassword", autoPassword);
}

Task Game_Services::Activate() {
    if (connected) {
        co_return;
    }
    if (GlobalData::resetPlayerLogin) {
        // With the login gone, StoredLogin is empty and Connect takes the path of a first run.
        Platform::Prefs().Delete(kLoginKey);
    }
    OnlineLink::Client().Connect();
    // Connect compares the stored login with the client's service, so it has to wait for the
    // client. There is no time limit.
    while (!OnlineLink::Client().isInitialized()) {
        co_await NextFrame();
    }
    Connect();
}

void Game_Services::Connect() {
    const std::string login = StoredLogin();
    Log::Error(login.empty() ? "LoginUsername == NULL" : "LoginUsername != NULL");
    if (login.empty()) {
        Register(GetDeviceID());
    } else {
        LogIn(login, StoredPassword(), "Failed: ");
    }
}

void Game_Services::ReconnectIfLoggedOut() {
    // Before the client is ready, it is not known which service a stored login would be offered to.
    if (OnlineLink::Client().isInitialized() && !(LocalUser() && LocalUser()->authenticated)) {
        Connect();
    }
}

void Game_Services::Connected(bool value) {
    connected = value;
    e_Connected.Raise(value);
}

// The login and password are copied into the callback, which runs after this call. `failure` is
// only a view and must outlive the request; the callers pass literals.
void Game_Services::LogIn(const std::string& login, const std::string& password, std::string_view failure) {
    const auto done = [this, login, password, failure](bool success, const std::string& error) {
        if (success) {
            // The record is in place before Connected raises its event, so listeners can already
            // use `playerUser`.
            LoadPlayerInfo(LocalUser());
            StoreLogin(login, password);
        } else {
            Log::Error(failure, error);
        }
        Connected(success);
    };
    OnlineLink::Client().Authenticate(login, password, Lifetime(), done);
}

void Game_Services::Register(const std::string& login) {
    const auto user = std::make_shared<TolvaneUser>();
    user->userName = login;
    user->password = DevicePassword();
    user->SetPlayerData(StartingVersusData());
    // The callback holds `user`, which keeps the new record alive until the answer comes.
    user->Save(OnlineLink::Client(), Lifetime(), [this, user, login](bool success, const std::string& error) {
        if (success) {
            StoreLogin(login, user->password);
            LoadPlayerInfo(user);
            Log::Error("Success: ", user->id, " ", user->avatarID(), " ", user->nickName());
            Connected(true);
            return;
        }
        Log::Error("Save failed: ", error);
        // The login derives from the device, so a taken name can be this device's own account from
        // an earlier run. LogIn then calls Connected itself, so this branch does not.
        if (error == online::kUserNameTaken) {
            Log::Error("Try Find User On Server");
            LogIn(login, DevicePassword(), "Login failed: ");
        } else {
            Connected(false);
        }
    });
}

/// A keyring can be locked or lost. The device's own account has the device's password, and every account of
/// before had the same one.
std::string Game_Services::StoredPassword() const {
    // The secret store comes before the preference, which the next successful login deletes.
    if (std::optional<std::string> kept = Platform::Secrets().Get(kPasswordKey)) {
        return *kept;
    }
    if (Platform::Prefs().Has(kPasswordKey)) {
        return Platform::Prefs().GetString(kPasswordKey);
    }
    return Platform::Prefs().GetString(kLoginKey) == GetDeviceID() ? DevicePassword() : autoPassword;
}

std::string Game_Services::GetDeviceID() {
    return LoginGenerator(Platform::DeviceId());
}

std::string Game_Services::DevicePassword() {
    return online::DeriveDevicePassword(Platform::DeviceId());
}

std::string Game_Services::LoginGenerator(std::string_view id) {
    // Takes up to 12 characters after the first 4: "0123456789abcdef0123" gives "456789ABCDEF". An
    // `id` shorter than 4 makes substr throw.
    std::string login(id.substr(kLoginStart, kLongestLogin));
    // `unsigned char` matters, as std::toupper is undefined for negative values.
    std::ranges::transform(login, login.begin(), [](unsigned char letter) { return std::toupper(letter); });
    return login;
}

std::shared_ptr<TolvaneUser> Game_Services::LocalUser() {
    return TolvaneUser::From(OnlineLink::Client().localUser());
}

// Fills the gaps in a record and saves it once at the end, if one of the marked fields was set.
// `pl` must not be null.
void Game_Services::LoadPlayerInfo(std::shared_ptr<TolvaneUser> pl) {
    playerUser = std::move(pl);
    const auto lacks = [this](std::string_view key) { return !playerUser->appCustomData.contains(key); };
    // Setting a value again, even to what it is, puts its key into the record that goes back to the server.
    bool upload = false;
    if (lacks(TolvaneUser::kPlayerDataKey)) {
        playerUser->SetPlayerData({});
        upload = true;
    }
    if (playerUser->avatarID() == 0) {
        playerUser->SetAvatarID(0);
        upload = true;
    }
    // A missing history is filled in here but does not by itself cause an upload.
    if (lacks(TolvaneUser::kHistoryKey)) {
        playerUser->SetFightsHistory({});
    }
    if (playerUser->nickName().empty()) {
        playerUser->SetNickName("");
        upload = true;
    }
    if (upload) {
        playerUser->Save(OnlineLink::Client(), Lifetime(), nullptr);
    }
    // Kept results are matched to the logged-in account, so their sending can start only now.
    // `connected` may still be false; the sender waits first and checks it again.
    StartSendingKept();
}

Task Game_Services::UpdatePlayerRank() {
    if (!playerUser || playerUser->rating() <= 0) {
        co_return;
    }
    while (!connected) {
        co_await Wait(kConnectionPollTime);
    }
    // Read after the wait, so a rating that changed meanwhile is posted as it now stands.
    PostScore(playerUser->rating());
}

void Game_Services::PostScore(std::int64_t value) {
    if (!connected) {
        return;
    }
    OnlineLink::Client().ReportScore(ToText(value), lbName, Lifetime(), [this, value](bool success) {
        if (!success) {
            return;
        }
        dirtyRank = false;
        int& posted = GameData::init->playerData.playerRank;
        // Called before `posted` is overwritten, as it needs the old value, which it copies. Going
        // from 1200 to 1216 saves 1216 at once and raises the event with both numbers two seconds
        // later; an unchanged rating raises none.
        DelayEvent(kRankEventDelay, posted, static_cast<int>(value));
        posted = static_cast<int>(value);
        GameData::init->SaveData();
    });
}

Task Game_Services::DelayEvent(std::chrono::milliseconds delayMs, int was, int now) {
    co_await Wait(delayMs);
    if (was != now) {
        e_UpdateRank.Raise(was, now);
    }
}

void Game_Services::UpdateAvatarNick(const Object* owner, Result res, int id, std::string nick) {
    // An empty nick also ends this without calling `res`.
    if (!connected || nick.empty()) {
        return;
    }
    LocalUser()->SetAvatarID(id);
    LocalUser()->SetNickName(std::move(nick));
    Upload(owner, std::move(res), {TolvaneUser::kAvatarKey, TolvaneUser::kNickNameKey});
}

void Game_Services::UpdatePlayerData(const Object* owner, Result res, NetworkData data) {
    if (!connected) {
        return;
    }
    LocalUser()->SetPlayerData(std::move(data));
    Upload(owner, std::move(res), {TolvaneUser::kPlayerDataKey});
}

}  // namespace tolvane
