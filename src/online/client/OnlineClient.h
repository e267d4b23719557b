#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "online/client/Callbacks.h"
#include "online/client/ClientSettings.h"
#include "online/client/OnlineLeaderboard.h"
#include "online/client/OnlineUser.h"

namespace tolvane::online {

class Courier;
class ServiceClock;

struct OnlineServerInfo {
    std::chrono::sys_seconds time;  ///< UTC, when the service answered.
    /// Stays the same for the life of the service's database; a login stored under another is not valid here.
    std::string serviceId;
};

/// The game's way to the online service, whether that is a server or runs in this process.
///
/// It is used from one thread, and no call waits for the service. Requests are carried out in the order they
/// were made; each ends within 10 s, in its callback, and callbacks run only inside `Pump`.
class OnlineClient {
public:
    /// Touches neither disk nor network. Throws `std::invalid_argument` for an address it will not talk to.
    explicit OnlineClient(ClientSettings settings);
    /// Gives the requests still under way a moment to reach the service; their callbacks are dropped.
    ~OnlineClient();

    /// Call once a frame, with the unscaled time since the last call.
    void Pump(float elapsedSeconds);

    /// Every record the client makes from now on (`localUser`, searches, loads) is a `User`.
    template <class User>
    void SetUserType() {
        makeUser = [] { return std::make_shared<User>(); };
    }

    /// Starts the client, and keeps trying until the service answers. Calling it again is harmless.
    void Connect();
    bool isInitialized() const { return serverInfo.has_value(); }
    /// See `OnlineServerInfo::serviceId`. Empty until the client is initialised.
    std::string serviceId() const { return serverInfo ? serverInfo->serviceId : std::string(); }

    /// None before the first login or registration. Logging in to the same account again keeps the same
    /// object.
    const std::shared_ptr<OnlineUser>& localUser() const { return user; }

    void Authenticate(std::string login, std::string password, Owner owner, ResultCallback done);
    /// Replaces the local player's score, given in decimal.
    void ReportScore(std::string score, std::string leaderboardId, Owner owner, SuccessCallback done);
    void GetServerInfo(Owner owner, std::function<void(bool success, const OnlineServerInfo& info)> done);
    /// "PP.txt" or "Terms.txt". Needs neither `Connect` nor a login.
    void FetchDocument(std::string name, Owner owner,
                       std::function<void(bool success, const std::string& text)> done);

    /// Sets the built-in service's clock, which goes on from there. A server keeps its own time.
    void SetServiceTime(std::chrono::sys_seconds time);

private:
    friend class OnlineUser;
    friend class OnlineLeaderboard;

    void TryToStart();
    void RetryLater(const std::string& error);
    std::shared_ptr<OnlineUser> MakeUser(const Hashtable& record) const;
    void LogInAs(const Hashtable& record);
    void Adopt(std::shared_ptr<OnlineUser> account);

    std::function<void(const std::string&)> log;
    std::function<std::shared_ptr<OnlineUser>()> makeUser;
    std::shared_ptr<OnlineUser> user;
    std::optional<OnlineServerInfo> serverInfo;

    bool started = false;
    int failedStarts = 0;
    std::optional<float> secondsToRetry;

    bool lockstep;
    std::shared_ptr<ServiceClock> clock;
    std::unique_ptr<Courier> courier;
};

}  // namespace tolvane::online
