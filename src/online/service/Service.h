#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "online/protocol/Exchange.h"
#include "online/protocol/Messages.h"
#include "online/service/Dice.h"
#include "online/service/InFlight.h"
#include "online/service/Secrets.h"
#include "online/service/ServiceClock.h"
#include "online/service/Throttle.h"
#include "online/service/sql/Database.h"

namespace tolvane::online {

/// Why a write beyond what one player may have under way is turned away.
inline constexpr char kTooManyWritesUnderWay[] = "Too many of this player's writes are under way";

struct ServiceSettings {
    std::string databaseUrl;
    /// "ID:KEY", which every operation must then present. Empty admits any application.
    std::string application;
    std::filesystem::path documentsFolder;  ///< Optional.
    std::filesystem::path practiceBases;    ///< Optional. Added once in the life of a database.
    std::shared_ptr<ServiceClock> clock = std::make_shared<ServiceClock>();
    std::optional<std::uint64_t> seed;  ///< Makes searches and a new database's identity repeatable.
    secrets::Effort passwordEffort = secrets::Effort::Full;
    /// Told of the service's own failures, on any thread. Optional.
    std::function<void(const std::string& line)> log;
};

/// The rules of the online service: who may do what to accounts, records and leaderboards. Any number of
/// threads may call it, and any number of services may share a database; only the throttles are its own.
class Service {
public:
    /// What a request mostly waits for, so that a listener can keep slow ones out of the way of quick ones.
    /// `Instant` asks nothing of the database.
    enum class Cost { Instant, Read, Write, PasswordHash, NewPasswordHash };

    /// Opens and migrates the database; throws when that, or reading the content, fails.
    explicit Service(ServiceSettings settings);

    static Cost CostOf(const Request& request);
    /// Answers every request, if only with an error, and not before its changes are durable.
    Response Handle(const Request& request);
    /// What a request that finds no room in its lane is told at once: a registration of a login that is
    /// taken learns so, as a reinstall asks that first and then logs in; any other, that the server is busy.
    Response HandleWhenBusy(const Request& request);
    /// The answer, if it takes no wait: for a request that asks nothing of the database, or a read from one
    /// in this process that has a connection free. None for the rest, which `Handle` must answer.
    std::optional<Response> HandleAtOnce(const Request& request);

private:
    using Run = std::string (Service::*)(const Request&);
    struct Operation {
        std::string_view path;
        Cost cost;
        Run run;
    };

    static const Operation* FindOperation(std::string_view path);
    Response Handle(const Request& request, Run instead);
    Response Route(const Request& request, Run instead);

    std::string Info(const Request& request);
    std::string Register(const Request& request);
    std::string TellTakenLogin(const Request& request);
    void RequireFreeLogin(const std::string& login);
    std::string Login(const Request& request);
    std::string Load(const Request& request);
    std::string Save(const Request& request);
    std::string Search(const Request& request);
    std::string Score(const Request& request);
    std::string Leaderboard(const Request& request);

    UserId CheckCredentials(const Credentials& credentials, const std::string& peer);
    std::string OpenSession(Sql& sql, StoredRecord user);
    UserId Caller(Sql& sql, const Request& request) const;
    InFlight::Ticket AdmitWrite(const Request& request);
    StoredRecord SaveMatchResult(Sql& sql, UserId writer, const SaveRequest& save);
    void AddPracticeBases();

    const ServiceSettings settings;
    const std::map<std::string, std::string, std::less<>> documents;  ///< By path.
    Database database;
    Dice dice;
    Throttle failedLogins;
    Throttle strangersFrom;
    Throttle newAccounts;
    Throttle matchResults;
    InFlight writesInFlight;
    std::string serviceId;
};

}  // namespace tolvane::online
