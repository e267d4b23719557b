/*
 * Turns the game's online calls into requests and hands their answers back through callbacks.
 * Everything goes through one courier, over HTTP or to the built-in service, and Pump has to run
 * regularly, since it delivers the answers, times the retries and refreshes the login state.
 * Connect asks for the server's info until it gets it, and a login replaces or updates the shared
 * user object.
 */
#include "online/client/OnlineClient.h"

#include <algorithm>
#include <utility>

#include "online/client/link/BuiltInTransport.h"
#include "online/client/link/Courier.h"
#include "online/client/link/HttpTransport.h"

namespace tolvane::online {
namespace {

using namespace std::chrono_literals;

constexpr float kRetryStepSeconds = 0.5f;  // Each failed start waits this much longer than the last.
constexpr float kLongestRetrySeconds = 5;
constexpr auto kLockstepStart = std::chrono::sys_days(2030y / 1 / 1) + 12h;

std::shared_ptr<ServiceClock> MakeClock(bool lockstep) {
    if (!lockstep) {
        return std::make_shared<ServiceClock>();
    }
    // A standing clock moves when it is told to and not by itself, which keeps a lockstep run
    // repeatable.
    auto clock = std::make_shared<ServiceClock>(ServiceClock::Pace::Standing);
    clock->Set(kLockstepStart);
    return clock;
}

std::unique_ptr<Transport> MakeTransport(const ClientSettings& settings,
                                         std::shared_ptr<ServiceClock> clock) {
    // The clock goes to the built-in service alone, so SetServiceTime does not reach a remote
    // server.
    if (settings.address.empty()) {
        return std::make_unique<BuiltInTransport>(settings, std::move(clock));
    }
    return std::make_unique<HttpTransport>(settings);
}

OnlineServerInfo ToServerInfo(const InfoReply& reply) {
    return {.time = std::chrono::sys_seconds(std::chrono::seconds(reply.time)), .serviceId = reply.serviceId};
}

}  // namespace

OnlineClient::OnlineClient(ClientSettings settings)
    : log(std::move(settings.log)),
      lockstep(settings.lockstep.has_value()),
      clock(MakeClock(lockstep)),
      courier(std::make_unique<Courier>(MakeTransport(settings, clock), settings)) {
    SetUserType<OnlineUser>();
}

OnlineClient::~OnlineClient() = default;

void OnlineClient::Pump(float elapsedSeconds) {
    if (lockstep) {
        clock->Advance(
            std::chrono::round<std::chrono::microseconds>(std::chrono::duration<float>(elapsedSeconds)));
    }
    if (secondsToRetry) {
        *secondsToRetry -= elapsedSeconds;
        if (*secondsToRetry <= 0) {
            TryToStart();
        }
    }
    courier->Deliver();
    // Read after delivery, so that a login answered in this round already counts.
    if (user) {
        user->authenticated = courier->IsLoggedIn();
    }
}

void OnlineClient::Connect() {
    // A second call does nothing; further attempts come from Pump.
    if (!std::exchange(started, true)) {
        TryToStart();
    }
}

void OnlineClient::TryToStart() {
    // Cleared while the request is under way, or Pump would send another each time it runs.
    secondsToRetry.reset();
    courier->Post(InfoRequest(), [this](const auto& answer) {
        if (answer.reply) {
            serverInfo = ToServerInfo(*answer.reply);
        } else {
            RetryLater(answer.error);
        }
    });
}

void OnlineClient::RetryLater(const std::string& error) {
    ++failedStarts;
    // The wait grows from 0.5 s to 1 s, 1.5 s and so on, and stays at 5 s from the tenth failure.
    secondsToRetry = std::min(kRetryStepSeconds * static_cast<float>(failedStarts), kLongestRetrySeconds);
    // Later failures stay silent, so a long outage does not fill the log.
    if (log && failedStarts == 1) {
        log("The online service is out of reach, and will be tried again: " + error);
    }
}

void OnlineClient::Authenticate(std::string login, std::string password, Owner owner, ResultCallback done) {
    courier->Post(LoginRequest{{.userName = std::move(login), .password = std::move(password)}},
                  [this, owner = std::move(owner), done = std::move(done)](const auto& answer) {
                      if (answer.reply) {
                          // The user is brought up to date before the callback runs, and even when
                          // the owner is gone.
                          LogInAs(answer.reply->user);
                      }
                      Notify(owner, done, answer.reply.has_value(), answer.error);
                  });
}

void OnlineClient::ReportScore(std::string score, std::string leaderboardId, Owner owner,
                               SuccessCallback done) {
    courier->Post(ScoreRequest{.leaderboard = std::move(leaderboardId), .score = std::move(score)},
                  [owner = std::move(owner), done = std::move(done)](const auto& answer) {
                      Notify(owner, done, answer.reply.has_value());
                  });
}

void OnlineClient::GetServerInfo(Owner owner, std::function<void(bool, const OnlineServerInfo&)> done) {
    courier->Post(InfoRequest(), [owner = std::move(owner), done = std::move(done)](const auto& answer) {
        // The callback takes a reference and needs some info even on failure, so it then gets that
        // of a default reply, which means nothing unless success is true.
        Notify(owner, done, answer.reply.has_value(), ToServerInfo(answer.reply.value_or(InfoReply())));
    });
}

void OnlineClient::FetchDocument(std::string name, Owner owner,
                                 std::function<void(bool, const std::string&)> done) {
    courier->Post(DocumentRequest{std::move(name)},
                  [owner = std::move(owner), done = std::move(done)](const auto& answer) {
                      // A failed request hands over an empty text.
                      Notify(owner, done, answer.reply.has_value(), answer.reply.value_or(""));
                  });
}

void OnlineClient::SetServiceTime(std::chrono::sys_seconds time) {
    clock->Set(time);
}

std::shared_ptr<OnlineUser> OnlineClient::MakeUser(const Hashtable& record) const {
    auto made = makeUser();
    made->FromHashtable(record);
    return made;
}

void OnlineClient::LogInAs(const Hashtable& record) {
    // The same account keeps its object, so whoever holds the pointer sees the new data.
    if (user && user->id == record.id) {
        user->FromHashtable(record);
        user->authenticated = true;
    } else {
        Adopt(MakeUser(record));
    }
}

void OnlineClient::Adopt(std::shared_ptr<OnlineUser> account) {
    // Others may still hold the old object, which must not go on claiming to be logged in.
    if (user) {
        user->authenticated = false;
    }
    user = std::move(account);
    user->authenticated = true;
}

}  // namespace tolvane::online
