/*
 * Answers the protocol's requests by path. `Route` checks the method, the application and the size
 * of the body, then runs the operation that the table names, which decodes the body and returns
 * its reply as JSON; `Handle` turns a `Refusal` thrown on the way into the response. Register and
 * Login open a session, and `Caller` turns its token back into an account for the operations that
 * need one. Search makes the matches, and a save of another player's record has to settle one of
 * them.
 */
#include "online/service/Service.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

#include "online/service/MatchResult.h"
#include "online/service/PracticeBases.h"
#include "online/service/store/Accounts.h"
#include "online/service/store/Matches.h"
#include "online/service/store/Schema.h"
#include "online/service/store/Scores.h"

namespace tolvane::online {
namespace {

using namespace std::chrono_literals;

constexpr auto kTokenLife = 24h;
constexpr int kFailedLoginBurst = 5;
constexpr auto kFailedLoginInterval = 60s;
// Of the logins from one address whose login or device is not an account's.
constexpr int kStrangerBurst = 30;
constexpr auto kStrangerInterval = 10s;
constexpr int kNewAccountBurst = 10;
constexpr auto kNewAccountInterval = 30s;
constexpr int kMatchResultBurst = 20;
constexpr auto kMatchResultInterval = 5s;  // No match, with its screens, is shorter.
constexpr auto kMatchLife = 1h;
constexpr std::chrono::seconds kRematchPause = 50s;  // The game's own, from one match to the next.
constexpr auto kReturnMatchLife = 7 * 24h;

constexpr char kTooBusy[] = "The server is too busy";
/// The game makes one request at a time; the rest is room for those it gave up waiting for.
constexpr int kWritesInFlightPerAccount = 4;

// Several refusals below spell these limits out in figures, so a change here needs the same change
// in their texts.
constexpr std::size_t kMaxUserNameBytes = 64;
constexpr std::size_t kMaxSecretBytes = 256;
constexpr std::size_t kMaxNewRecordBytes = std::size_t{16} * 1024;  // The game's own needs a few hundred.
constexpr std::size_t kMinDeviceKeyBytes = 16;
constexpr std::size_t kServiceIdLength = 32;
constexpr std::int64_t kMaxSearchCount = 20;
constexpr std::int64_t kMaxPageLength = 100;
constexpr std::int64_t kLastListedRank = 1000;
constexpr char kRatingLeaderboardTitle[] = "leaderboard";

void Require(bool holds, Problem problem, const char* message) {
    if (!holds) {
        throw Refusal(problem, message);
    }
}

void RequireWellFormed(const Credentials& credentials) {
    const auto& [userName, password, deviceKey] = credentials;
    // From '!' to '~'. A byte above 127 fails one of the two comparisons whether `char` is signed
    // or not. An empty name would pass this test, hence the one for emptiness below.
    const bool printable = std::ranges::all_of(userName, [](char c) { return c > ' ' && c <= '~'; });
    Require(printable && !userName.empty() && userName.size() <= kMaxUserNameBytes, kMalformed,
            "'userName' must be 1 to 64 ASCII characters without spaces");
    Require(!password.empty() && password.size() <= kMaxSecretBytes, kMalformed,
            "'password' must be 1 to 256 bytes");
    Require(deviceKey.size() >= kMinDeviceKeyBytes && deviceKey.size() <= kMaxSecretBytes, kMalformed,
            "'deviceKey' must be 16 to 256 bytes");
}

void RequireLeaderboard(const std::string& id) {
    Require(id == kRatingLeaderboard, kNotFound, "There is no such leaderboard");
}

std::int64_t RequireInteger(const std::string& text) {
    const auto number = ToInteger(text);
    Require(number.has_value(), kMalformed, "Expected an integer in decimal");
    return *number;
}

StoredRecord RequireRecord(Sql& sql, UserId id) {
    auto record = accounts::Load(sql, id);
    Require(record.has_value(), kNotFound, "There is no such player");
    return std::move(*record);
}

// Parses both tables, which is needed where single keys are read or changed. Operations that just
// pass a record on keep it as a `StoredRecord`.
Hashtable Unpack(const StoredRecord& record) {
    return {record.id, record.userName, Decode<Table>(record.customData.json),
            Decode<Table>(record.appCustomData.json)};
}

Hashtable LoadToChange(Sql& sql, UserId id) {
    // Held before it is read, so that the record is still current when the caller writes it back.
    accounts::Hold(sql, id);
    return Unpack(RequireRecord(sql, id));
}

// A save can change or add keys but not remove them: {Rating: 1520} saved over {Rating: 1500,
// Wins: 3} leaves {Rating: 1520, Wins: 3}. The id and the login come from the stored record.
StoredRecord SaveOwnRecord(Sql& sql, SaveRequest save) {
    Hashtable record = LoadToChange(sql, save.id);
    // Merging adds only the keys that the save lacks.
    save.customData.merge(record.customData);
    save.appCustomData.merge(record.appCustomData);
    return accounts::Update(
        sql, {record.id, record.userName, std::move(save.customData), std::move(save.appCustomData)});
}

accounts::RatingWindow WindowOf(const std::vector<CustomDataCondition>& conditions) {
    using Limits = std::numeric_limits<std::int64_t>;
    // Starts with every rating and is narrowed by each condition, so their order does not matter:
    // at least 1400, at least 1450 and at most 1600 leave 1450 to 1600.
    accounts::RatingWindow window{Limits::min(), Limits::max()};
    for (const auto& [key, comparison, value] : conditions) {
        Require(key == kRatingKey, kMalformed, "Only Rating can be searched");
        if (comparison == CustomDataCondition::Operator::GreaterOrEqual) {
            window.lowest = std::max(window.lowest, RequireInteger(value));
        } else {
            window.highest = std::min(window.highest, RequireInteger(value));
        }
    }
    return window;
}

/// Its login holds a space, so no player can have registered it.
Hashtable PracticeRecord(const PracticeBase& base, int number) {
    // The id stays 0 here; `AddPracticeBases` uses the one that the insert returns.
    return {.userName = "Practice " + std::to_string(number),
            .customData = {{kRatingKey, base.rating}},
            .appCustomData = {{kNickNameKey, base.nickname},
                              {kAvatarKey, base.avatar},
                              {kPlayerDataKey, base.PlayerData()},
                              {kHistoryKey, Encode(FightHistory())}}};
}

// Read once, when the service starts, and served from memory under their full request paths. With
// no folder there are no documents; with a folder, a file that cannot be opened stops the start.
std::map<std::string, std::string, std::less<>> ReadDocuments(const std::filesystem::path& folder) {
    std::map<std::string, std::string, std::less<>> documents;
    if (folder.empty()) {
        return documents;
    }
    for (const std::string name : {"PP.txt", "Terms.txt"}) {
        std::ifstream file(folder / name);
        if (!file) {
            throw std::runtime_error((folder / name).string() + ": cannot be read");
        }
        documents[kDocumentsPath + name].assign(std::istreambuf_iterator(file), {});
    }
    return documents;
}

}  // namespace

// The later initializers read `settings` and not `given`, which has been moved from by then, so
// `settings` must be declared before the members that use it.
Service::Service(ServiceSettings given)
    : settings(std::move(given)),
      documents(ReadDocuments(settings.documentsFolder)),
      database(settings.databaseUrl),
      dice(settings.seed ? *settings.seed : std::random_device()()),
      failedLogins(kFailedLoginBurst, kFailedLoginInterval),
      strangersFrom(kStrangerBurst, kStrangerInterval),
      newAccounts(kNewAccountBurst, kNewAccountInterval),
      matchResults(kMatchResultBurst, kMatchResultInterval),
      writesInFlight(kWritesInFlightPerAccount) {
    // A seed gives the same id each time, for repeatable runs; without one it is random. Either
    // source yields 64 hexadecimal digits, of which the first 32 are kept.
    const std::string newId =
        settings.seed ? secrets::Digest(std::to_string(*settings.seed)) : secrets::NewToken();
    serviceId = database.Write([&](Sql& sql) {
        schema::Migrate(sql);
        schema::SetOnce(sql, "serviceId", newId.substr(0, kServiceIdLength));
        // Read back instead of using `newId`, since an id stored by an earlier start is the one to
        // keep.
        return schema::Get(sql, "serviceId");
    });
    if (!settings.practiceBases.empty()) {
        AddPracticeBases();
    }
}

void Service::AddPracticeBases() {
    // The file is read before asking whether the bases are in the database already, so a mistake
    // in it stops every start and not just the first.
    const auto bases = LoadPracticeBases(settings.practiceBases);
    database.Write([&](Sql& sql) {
        // The mark and the bases are written in the same `Write`. Once the mark is there, later
        // changes to the file add nothing.
        if (!schema::SetOnce(sql, "practiceBases", std::to_string(bases.size()))) {
            return;
        }
        int number = 0;
        for (const PracticeBase& base : bases) {
            // The empty lock gives the account no password and no device. The rating goes to the
            // leaderboard here because no player will report it.
            const UserId id = accounts::Insert(sql, PracticeRecord(base, ++number), {}, dice).value().id;
            scores::Set(sql, kRatingLeaderboard, id, base.rating);
        }
    });
}

// Null for a path that is no operation, such as a document or the health check.
const Service::Operation* Service::FindOperation(std::string_view path) {
    // The cost tells the caller of `Handle` what a request will take before it runs;
    // `HandleAtOnce` decides by it as well.
    static constexpr Operation kOperations[] = {
        {InfoRequest::kPath, Cost::Instant, &Service::Info},
        {RegisterRequest::kPath, Cost::NewPasswordHash, &Service::Register},
        {LoginRequest::kPath, Cost::PasswordHash, &Service::Login},
        {LoadRequest::kPath, Cost::Read, &Service::Load},
        {SaveRequest::kPath, Cost::Write, &Service::Save},
        {SearchRequest::kPath, Cost::Write, &Service::Search},  // It makes matches.
        {ScoreRequest::kPath, Cost::Write, &Service::Score},
        {LeaderboardRequest::kPath, Cost::Read, &Service::Leaderboard},
    };
    const auto* found = std::ranges::find(kOperations, path, &Operation::path);
    return found == std::end(kOperations) ? nullptr : found;
}

Service::Cost Service::CostOf(const Request& request) {
    const Operation* operation = FindOperation(request.path);
    // Paths outside the table touch neither the database nor a hash: they are answered from memory
    // or refused.
    return operation ? operation->cost : Cost::Instant;
}

Response Service::Handle(const Request& request) {
    return Handle(request, nullptr);
}

// Does without the password hash. A registration still goes through the checks of `Route`, but
// with `TellTakenLogin` in place of `Register`; other requests are turned away unread.
Response Service::HandleWhenBusy(const Request& request) {
    if (request.path == RegisterRequest::kPath) {
        return Handle(request, &Service::TellTakenLogin);
    }
    return Refusal(kUnavailable, kTooBusy).ToResponse();
}

Response Service::Handle(const Request& request, Run instead) {
    try {
        return Route(request, instead);
    } catch (const Refusal& refusal) {
        return refusal.ToResponse();
    } catch (const Database::Busy&) {
        throw;  // For `HandleAtOnce`, which no other request reaches.
    } catch (const std::exception& error) {
        // The log gets the details, the client just a general message.
        if (settings.log) {
            settings.log(request.path + " failed: " + error.what());
        }
        return Refusal(kUnavailable, "The service cannot do that just now").ToResponse();
    }
}

// None means that nothing was answered and the request has to go through `Handle`, where it may
// wait.
std::optional<Response> Service::HandleAtOnce(const Request& request) {
    const Cost cost = CostOf(request);
    if (cost == Cost::Instant) {
        return Handle(request);
    }
    // Only reads of a database in this process are tried here; writes, password hashes and a
    // remote database could hold up the calling thread.
    if (cost != Cost::Read || !database.IsInProcess()) {
        return std::nullopt;
    }
    // In force until the function returns, so it has to stand before the call of `Handle`.
    const Database::NoWaiting noWaiting;
    try {
        return Handle(request);
    } catch (const Database::Busy&) {
        // Load and Leaderboard change nothing, so the request can be run again from its start.
        return std::nullopt;
    }
}

Response Service::Route(const Request& request, Run instead) {
    // These checks come before the body is decoded. With no application set, any is accepted.
    if (const Operation* operation = FindOperation(request.path)) {
        Require(request.method == "POST", kWrongMethod, "Use POST");
        Require(settings.application.empty() || secrets::Same(request.application, settings.application),
                kUnknownApplication, "The application's id or key is wrong");
        Require(request.body.size() <= kMaxBodyBytes, kTooLarge, "The body is too large");
        return {.body = (this->*(instead ? instead : operation->run))(request)};
    }
    const auto document = documents.find(request.path);
    // Found or not is settled before the method, so an unknown path is reported as such whatever
    // its method. Documents and the health check ask for no application key.
    Require(request.path == kHealthPath || document != documents.end(), kNotFound,
            "There is no such operation");
    Require(request.method == "GET", kWrongMethod, "Use GET");
    if (document == documents.end()) {
        return {.body = R"({"status":"ok"})"};
    }
    return {.body = document->second, .contentType = "text/plain; charset=utf-8"};
}

std::string Service::Info(const Request& request) {
    // The request has no members to use, but a body that is not this message is still refused.
    Decode<InfoRequest>(request.body);
    return Encode(InfoReply{serviceId, settings.clock->Now().time_since_epoch().count()});
}

std::string Service::Register(const Request& request) {
    auto [credentials, customData, appCustomData] = Decode<RegisterRequest>(request.body);
    RequireWellFormed(credentials);
    // Measured after encoding again as compact JSON, so spaces in the body do not count.
    Require(Encode(customData).size() + Encode(appCustomData).size() <= kMaxNewRecordBytes, kTooLarge,
            "A new account's record is at most 16 KiB");
    const Hashtable record{0, credentials.userName, std::move(customData), std::move(appCustomData)};

    // The cheap checks come first and the hash last. A taken login is refused before the throttle,
    // so it does not use up one of the address's new accounts.
    RequireFreeLogin(record.userName);
    Require(newAccounts.TryTake(request.peer, settings.clock->Now()), kThrottled,
            "Too many new accounts from this address; try again later");

    // Hashed before the write begins, so that the database is not kept waiting for a deliberately
    // slow function.
    const accounts::Lock lock{secrets::HashPassword(credentials.password, settings.passwordEffort),
                              secrets::Digest(credentials.deviceKey)};
    return database.Write([&](Sql& sql) {
        auto stored = accounts::Insert(sql, record, lock, dice);
        // Two registrations of one login can both pass the check above; the second insert then
        // comes back empty.
        Require(stored.has_value(), kLoginTaken, kUserNameTaken);
        return OpenSession(sql, std::move(*stored));
    });
}

/// Which a reinstall asks first, and then logs in.
std::string Service::TellTakenLogin(const Request& request) {
    // Returns a string just to fit the operation table's signature: it ends in a refusal either
    // way, for a taken login or for a busy server.
    const auto registration = Decode<RegisterRequest>(request.body);
    RequireWellFormed(registration.credentials);
    RequireFreeLogin(registration.credentials.userName);
    throw Refusal(kUnavailable, kTooBusy);
}

/// The insert decides; asking first only saves the hash.
void Service::RequireFreeLogin(const std::string& login) {
    const bool taken = database.Read([&](Sql& sql) { return accounts::FindLogin(sql, login).has_value(); });
    Require(!taken, kLoginTaken, kUserNameTaken);
}

std::string Service::Login(const Request& request) {
    // The password is checked before the write that opens the session, for the same reason as in
    // `Register`.
    const UserId id = CheckCredentials(Decode<LoginRequest>(request.body).credentials, request.peer);
    return database.Write([&](Sql& sql) { return OpenSession(sql, RequireRecord(sql, id)); });
}

UserId Service::CheckCredentials(const Credentials& credentials, const std::string& peer) {
    RequireWellFormed(credentials);
    const auto now = settings.clock->Now();
    constexpr const char* kTooMany = "Too many failed logins; try again in a minute";
    constexpr const char* kWrong = "The login, the password or the device is wrong";

    const auto found =
        database.Read([&](Sql& sql) { return accounts::FindLogin(sql, credentials.userName); });
    // By address too: logins are public, and a stranger's guesses must not lock the owner out.
    const std::string guesser = credentials.userName + ' ' + peer;
    if (found) {
        // Taken in advance and refunded on success, so that guesses sent at the same time are each
        // counted before a password is checked.
        Require(failedLogins.TryTake(guesser, now), kThrottled, kTooMany);
    }
    // The device first, so that a stranger costs the service no password hash. What costs none is counted by
    // address as well, so that new names bring no new attempts; a player's own device never is, so that
    // nobody behind the same address can lock them out that way.
    if (!found || !secrets::Same(secrets::Digest(credentials.deviceKey), found->second.deviceHash)) {
        if (!strangersFrom.TryTake(peer, now)) {
            if (found) {
                // This attempt is turned away for its address, so it does not count against the
                // login too.
                failedLogins.Refund(guesser);
            }
            throw Refusal(kThrottled, kTooMany);
        }
        throw Refusal(kLoginFailed, kWrong);
    }
    // A wrong password throws here, past the refund, and its attempt stays spent.
    Require(secrets::PasswordMatches(credentials.password, found->second.passwordHash), kLoginFailed, kWrong);
    failedLogins.Refund(guesser);
    return found->first;
}

std::string Service::OpenSession(Sql& sql, StoredRecord user) {
    const auto now = settings.clock->Now();
    // The client gets the token itself, the database its digest alone, so `Caller` has to digest a
    // token before looking it up.
    const SessionReply<StoredRecord> session{secrets::NewToken(), std::move(user)};
    // Each new session is also the occasion to sweep out the expired ones.
    accounts::ForgetExpiredSessions(sql, now);
    accounts::OpenSession(sql, secrets::Digest(session.token), session.user.id, now + kTokenLife);
    return Encode(session);
}

// Takes the `sql` of the read or write under way, so that the session is checked together with the
// work it allows.
UserId Service::Caller(Sql& sql, const Request& request) const {
    const auto id = accounts::FindSession(sql, secrets::Digest(request.token), settings.clock->Now());
    Require(id.has_value(), kTokenInvalid, "Not logged in");
    return *id;
}

std::string Service::Load(const Request& request) {
    const auto load = Decode<LoadRequest>(request.body);
    return Encode(database.Read([&](Sql& sql) {
        // The id is dropped: being logged in is enough to load any player's record.
        Caller(sql, request);
        return RequireRecord(sql, load.id);
    }));
}

// On PostgreSQL one account's writes queue for its row, each holding one of the few connections meanwhile.
InFlight::Ticket Service::AdmitWrite(const Request& request) {
    // Looked up in a short read of its own, so that a request over the limit is refused before it
    // asks for a write.
    const UserId caller = database.Read([&](Sql& sql) { return Caller(sql, request); });
    auto ticket = writesInFlight.TryEnter(std::to_string(caller));
    Require(ticket.has_value(), kThrottled, kTooManyWritesUnderWay);
    return std::move(*ticket);
}

std::string Service::Save(const Request& request) {
    auto save = Decode<SaveRequest>(request.body);
    // Needs a name, because the place is held as long as this variable lives; an unnamed ticket
    // would give it back at once.
    const InFlight::Ticket admitted = AdmitWrite(request);
    return Encode(database.Write([&](Sql& sql) {
        // Asked again inside the write, since the session may have ended while the request waited.
        const UserId caller = Caller(sql, request);
        // The caller's own record takes the whole save; another player's takes no more than a
        // match result.
        return caller == save.id ? SaveOwnRecord(sql, std::move(save)) : SaveMatchResult(sql, caller, save);
    }));
}

StoredRecord Service::SaveMatchResult(Sql& sql, UserId writer, const SaveRequest& save) {
    // Checked before the throttle, so a save that is no match result does not use up an attempt.
    const MatchResult result(save, Unpack(RequireRecord(sql, writer)));
    const auto now = settings.clock->Now();
    Require(matchResults.TryTake(std::to_string(writer), now), kThrottled,
            "Too many matches in too short a time");

    // Both, in one order, so that two players settling against each other at once take turns.
    accounts::Hold(sql, std::min(writer, save.id));
    accounts::Hold(sql, std::max(writer, save.id));
    Require(matches::Settle(sql, writer, save.id, now, kRematchPause), kForbidden,
            "There is no match to settle against this player: a search makes one, for one result");
    // Read after the match is settled and under the hold, so that the score is added to the rating
    // of this moment, not to the one the writer saw.
    Hashtable record = LoadToChange(sql, save.id);
    const std::int64_t rating = result.ApplyTo(record);
    const bool canLogIn = accounts::CanLogIn(sql, record.id);
    // The one who lost sees the fight with a revenge button, whichever of the two searched.
    if (result.Score() < 0 && canLogIn) {
        matches::AllowReturn(sql, record.id, writer, now, now + kReturnMatchLife);
    } else if (result.Score() > 0) {
        // Above 0 the writer lost and may return the fight. A score of 0 gives neither side a
        // return match.
        matches::AllowReturn(sql, writer, record.id, now, now + kReturnMatchLife);
    }
    if (!canLogIn) {  // A practice base, which will never report its own.
        scores::Set(sql, kRatingLeaderboard, record.id, rating);
    }
    return accounts::Update(sql, record);
}

std::string Service::Search(const Request& request) {
    const auto search = Decode<SearchRequest>(request.body);
    Require(search.count >= 1 && search.count <= kMaxSearchCount, kMalformed, "'count' must be from 1 to 20");
    const auto window = WindowOf(search.conditions);
    // Filled by the read and used again by the write after it.
    UserId caller = 0;
    std::vector<UserId> found;
    const auto reply = database.Read([&](Sql& sql) {
        caller = Caller(sql, request);
        // The paused ones are taken out after the draw and not replaced, so the reply can hold
        // fewer players than asked for, or none.
        found = accounts::PickRandom(sql, window, caller, search.count, dice);
        // As the game itself counts them, once it has forgotten them on a restart: misses.
        std::erase_if(found,
                      [&](UserId id) { return matches::Paused(sql, caller, id, settings.clock->Now()); });
        SearchReply<StoredRecord> users;
        for (const UserId id : found) {
            users.users.push_back(RequireRecord(sql, id));
        }
        return users;
    });
    // Apart from the reads, which would otherwise all wait for the one writer.
    database.Write([&](Sql& sql) {
        const auto now = settings.clock->Now();
        matches::ForgetExpired(sql, now);
        matches::Make(sql, caller, found, now, now + kMatchLife);
    });
    return Encode(reply);
}

std::string Service::Score(const Request& request) {
    const auto report = Decode<ScoreRequest>(request.body);
    // The leaderboard and the number are checked before the ticket, so a malformed report takes no
    // place among the account's writes.
    RequireLeaderboard(report.leaderboard);
    const std::int64_t score = RequireInteger(report.score);
    const InFlight::Ticket admitted = AdmitWrite(request);
    // The request names no account; the score goes to whoever is logged in.
    database.Write([&](Sql& sql) { scores::Set(sql, report.leaderboard, Caller(sql, request), score); });
    return Encode(EmptyReply());
}

std::string Service::Leaderboard(const Request& request) {
    const auto page = Decode<LeaderboardRequest>(request.body);
    RequireLeaderboard(page.leaderboard);
    // The bounds on both ends are tested before the subtraction, which therefore cannot overflow.
    // Ranks 1 to 100 differ by 99 and pass; 1 to 101 differ by 100 and are refused.
    Require(1 <= page.first && page.first <= page.last && page.last <= kLastListedRank &&
                page.last - page.first < kMaxPageLength,
            kMalformed, "A page is at most 100 of the first 1000 ranks");
    // The page and the caller's own line come from one read, and the own line is sent even when
    // the page does not include it.
    return Encode(database.Read([&](Sql& sql) {
        const UserId caller = Caller(sql, request);
        return LeaderboardReply{.title = kRatingLeaderboardTitle,
                                .scores = scores::Page(sql, page.leaderboard, page.first, page.last),
                                .own = scores::Find(sql, page.leaderboard, caller)};
    }));
}

}  // namespace tolvane::online
