#pragma once

#include <functional>
#include <map>

#include "game/versus/KeptResults.h"
#include "game/versus/TolvaneUser.h"

namespace tolvane {

class PvpLoaderUI;

/// The game's gateway to the online service: the account, its record and its rating. Without a connection an
/// operation ends without calling its callback.
class Game_Services final : public Component {
public:
    using History = tolvane::History;
    using Fight = tolvane::Fight;
    using Result = std::function<void(bool success)>;
    using NewRatings = std::function<void(int playerRating, int enemyRating)>;

    /// The preference that holds the account's login.
    static constexpr std::string_view kLoginKey = "LoginUsername";

    void Describe(Fields& fields) override;

    /// Starts the client, waits for as long as the service takes to answer, and logs in.
    Task Activate();
    /// One attempt to log in, or on a first run to register. It ends in Connected.
    void Connect();
    void ReconnectIfLoggedOut();
    void Connected(bool value);

    /// The login that this device registers under, and its password. Both come from the device's secret.
    static std::string GetDeviceID();
    static std::string DevicePassword();
    static std::string LoginGenerator(std::string_view id);
    /// The record of the account that is logged in, or null.
    static std::shared_ptr<TolvaneUser> LocalUser();
    void LoadPlayerInfo(std::shared_ptr<TolvaneUser> pl);

    /// Posts the rating to the leaderboard once there is a connection.
    Task UpdatePlayerRank();
    void PostScore(std::int64_t value);
    Task DelayEvent(std::chrono::milliseconds delayMs, int was, int now);

    // `res` is dropped if `owner` is gone when the answer comes.
    void UpdateAvatarNick(const Object* owner, Result res, int id, std::string nick);
    void UpdatePlayerData(const Object* owner, Result res, NetworkData data);

    /// Asks once for a player within `offset` of the local one's rating, and opens the versus screen on a
    /// hit. It needs a record that is logged in, and is dropped if `owner` is gone when the answer comes.
    void SearchEnemy(const Object* owner, Result res, int offset);
    /// Opens the versus screen against this player, if there is one.
    void Revenge(std::int64_t enemyID);
    /// Writes the result into both players' ratings and histories, and answers with one of the two callbacks:
    /// `res` once the player's own record has it. The writing goes on if `owner` is gone. A write that the
    /// service refuses does not stop the other, and is kept to be sent once more when the service answers.
    void MatchEnd(const Object* owner, NewRatings res, std::function<void()> errorAction, bool playerWin);
    void KeepResult(KeptResult result);

    bool connected = false;
    bool dirtyRank = true;  ///< The rating has still to be posted.
    std::string lbName = "_rankCur";
    Event<int, int> e_UpdateRank;  ///< The rating that was posted before, and the one posted now.
    Event<bool> e_Connected;

    std::shared_ptr<TolvaneUser> playerUser;
    // The current match.
    std::shared_ptr<TolvaneUser> enemyrUser;
    NetworkData playerData;
    NetworkData enemyData;
    Ref<PvpLoaderUI> loaderUI;
    std::map<std::string, float> lastPlayersFight;  ///< When each opponent was last matched, by user id.

private:
    void LogIn(const std::string& login, const std::string& password, std::string_view failure);
    void Register(const std::string& login);
    std::string StoredPassword() const;
    bool FoughtRecently(const TolvaneUser& enemy) const;
    void BeginMatch(std::shared_ptr<TolvaneUser> enemy);

    void StartSendingKept();
    Task RetryKeptResults();
    bool IsForThisAccount(const KeptResult& result) const;
    bool HasKeptResults(bool forOpponents = false) const;
    void StopSendingKept();
    void SendKeptResults();
    void SendKeptResult();

    bool sendingKept = false;
    std::function<void()> heldSearch;  ///< Until the kept results are sent.

    /// What accounts of before were registered with, for a profile that has lost their password.
    std::string autoPassword;
};

}  // namespace tolvane
