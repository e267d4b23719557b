/*
 * Stores accounts and login sessions in SQL, and picks random accounts by rating. A record to be
 * written first passes through one shared step that encodes its two tables and checks their size,
 * so a refused record reaches no statement. Its rating is also copied into an indexed column,
 * beside a random number rolled at creation, and a pick searches these two columns without reading
 * the records. Sessions are found by the hash of a token and keep their end in seconds since the
 * epoch.
 */
#include "online/service/store/Accounts.h"

#include <algorithm>
#include <limits>

#include "online/protocol/Exchange.h"
#include "online/service/MatchResult.h"

namespace tolvane::online::accounts {
namespace {

using std::int64_t;

/// In the rating column of a record without a numeric rating, which no search finds.
constexpr int64_t kUnrated = std::numeric_limits<int64_t>::min();
// The number stored with an account and the place where a pick starts are both rolled with this
// bound, so the start falls within the spread of the stored numbers.
constexpr int64_t kMaxShuffle = std::numeric_limits<std::int32_t>::max();
/// A pick is made among this many neighbours in the index. It is exactly even while the window holds no more.
constexpr int64_t kCandidates = 32;

int64_t RatingOf(const Hashtable& record) {
    const auto found = record.customData.find(kRatingKey);
    return found == record.customData.end() ? kUnrated : ToInteger(found->second).value_or(kUnrated);
}

/// Rating and History count as at least what a match result may write into them, so that the other keys
/// always leave it room: an owner cannot make the results of lost matches fail as too large.
std::size_t CountedSize(const Hashtable& record, const StoredRecord& stored) {
    // Copies, because the two keys are taken out just to measure the others. With 5000 bytes
    // encoded, 3000 of them for other keys, the results take 2000; if RoomForResults() were 4000,
    // the record would count as 7000.
    Table customData = record.customData;
    Table appCustomData = record.appCustomData;
    customData.erase(kRatingKey);
    appCustomData.erase(kHistoryKey);
    const std::size_t others = Encode(customData).size() + Encode(appCustomData).size();
    const std::size_t results = stored.customData.json.size() + stored.appCustomData.json.size() - others;
    return others + std::max(results, RoomForResults());
}

StoredRecord ToStored(const Hashtable& record) {
    StoredRecord stored{
        record.id, record.userName, {Encode(record.customData)}, {Encode(record.appCustomData)}};
    if (CountedSize(record, stored) > kMaxBodyBytes) {
        throw Refusal(kTooLarge, "The record would be too large");
    }
    return stored;
}

std::optional<int64_t> LowestRatingIn(Sql& sql, int64_t lowest, int64_t highest) {
    return sql.Scalar<int64_t>(
        "SELECT rating FROM accounts WHERE rating BETWEEN :lowest AND :highest ORDER BY rating LIMIT 1",
        lowest, highest);
}

/// The index orders accounts by rating and then by a random number. This reads on from a random place in it,
/// and round to the start of the window.
std::vector<UserId> ReadCandidates(Sql& sql, RatingWindow window, int64_t rating, int64_t shuffle) {
    std::vector<UserId> ids;
    // Asks for just the rows still missing, and runs no query once 32 are found.
    const auto read = [&](SqlText query, int64_t first, int64_t second) {
        if (const int64_t missing = kCandidates - std::ssize(ids); missing > 0) {
            for (const auto& [id] : sql.Rows<int64_t>(query, first, second, missing)) {
                ids.push_back(id);
            }
        }
    };
    // For ratings 10 to 12 and a start at rating 11 and number 500, the four reads cover 11 from
    // 500 up, then 12, then 10, then 11 below 500. These ranges do not overlap, so no account is
    // listed twice.
    read("SELECT id FROM accounts WHERE rating = :rating AND shuffle >= :shuffle ORDER BY shuffle LIMIT :n",
         rating, shuffle);
    read("SELECT id FROM accounts WHERE rating > :low AND rating <= :high ORDER BY rating, shuffle LIMIT :n",
         rating, window.highest);
    read("SELECT id FROM accounts WHERE rating >= :low AND rating < :high ORDER BY rating, shuffle LIMIT :n",
         window.lowest, rating);
    read("SELECT id FROM accounts WHERE rating = :rating AND shuffle < :shuffle ORDER BY shuffle LIMIT :n",
         rating, shuffle);
    return ids;
}

}  // namespace

std::optional<StoredRecord> Insert(Sql& sql, const Hashtable& record, const Lock& lock, Dice& dice) {
    StoredRecord stored = ToStored(record);
    // A taken login gives no row instead of an error. The database decides this within the insert,
    // so two requests for one name cannot both succeed.
    const auto id = sql.Scalar<int64_t>(
        R"(INSERT INTO accounts (login, password_hash, device_hash, rating, shuffle, custom_data, app_data)
           VALUES (:login, :password, :device, :rating, :shuffle, :custom, :app)
           ON CONFLICT (login) DO NOTHING RETURNING id)",
        record.userName, lock.passwordHash, lock.deviceHash, RatingOf(record), dice.Roll(0, kMaxShuffle),
        stored.customData.json, stored.appCustomData.json);
    if (!id) {
        return std::nullopt;
    }
    stored.id = *id;
    return stored;
}

std::optional<std::pair<UserId, Lock>> FindLogin(Sql& sql, const std::string& userName) {
    const auto row = sql.Row<int64_t, std::string, std::string>(
        "SELECT id, password_hash, device_hash FROM accounts WHERE login = :login", userName);
    if (!row) {
        return std::nullopt;
    }
    const auto& [id, passwordHash, deviceHash] = *row;
    return std::pair(id, Lock{passwordHash, deviceHash});
}

bool CanLogIn(Sql& sql, UserId id) {
    return sql.Scalar<int64_t>("SELECT id FROM accounts WHERE id = :id AND password_hash <> ''", id)
        .has_value();
}

std::optional<StoredRecord> Load(Sql& sql, UserId id) {
    auto row = sql.Row<std::string, std::string, std::string>(
        "SELECT login, custom_data, app_data FROM accounts WHERE id = :id", id);
    if (!row) {
        return std::nullopt;
    }
    auto& [userName, customData, appCustomData] = *row;
    return StoredRecord{id, std::move(userName), {std::move(customData)}, {std::move(appCustomData)}};
}

// The row lock lasts until the transaction ends, so the caller must have one open. An id without
// an account locks nothing.
void Hold(Sql& sql, UserId id) {
    if (sql.GetDialect() == Dialect::Postgres) {  // SQLite has one writer at a time anyway.
        sql.Scalar<int64_t>("SELECT id FROM accounts WHERE id = :id FOR UPDATE", id);
    }
}

StoredRecord Update(Sql& sql, const Hashtable& record) {
    StoredRecord stored = ToStored(record);
    sql.Execute("UPDATE accounts SET custom_data = :custom, app_data = :app WHERE id = :id",
                stored.customData.json, stored.appCustomData.json, record.id);
    // Apart, so that a save which leaves the rating alone does not rewrite a page of its index.
    const int64_t rating = RatingOf(record);
    // The rating is bound twice, since parameters go by position and :rating and :same are two
    // places.
    sql.Execute("UPDATE accounts SET rating = :rating WHERE id = :id AND rating <> :same", rating, record.id,
                rating);
    return stored;
}

// Shrinks the window to the ratings in use, rolls a rating within it and moves up to the next one
// that exists. With accounts at 1200 and 1500 in a window of 1000 to 2000, a roll of 1300 starts
// the read at 1500.
std::vector<UserId> PickRandom(Sql& sql, RatingWindow window, UserId except, std::size_t count, Dice& dice) {
    // One above kUnrated, so that even a window open to the bottom leaves out unrated accounts.
    const auto lowest = LowestRatingIn(sql, std::max(window.lowest, kUnrated + 1), window.highest);
    if (!lowest) {
        return {};
    }
    const auto highest = sql.Scalar<int64_t>(
        "SELECT rating FROM accounts WHERE rating BETWEEN :lowest AND :highest ORDER BY rating DESC LIMIT 1",
        *lowest, window.highest);
    const RatingWindow occupied{*lowest, highest.value_or(*lowest)};
    const int64_t rating =
        LowestRatingIn(sql, dice.Roll(occupied.lowest, occupied.highest), occupied.highest).value_or(*lowest);

    std::vector<UserId> ids = ReadCandidates(sql, occupied, rating, dice.Roll(0, kMaxShuffle));
    // Dropped after the read, so 31 others remain if it was among 32. The shuffle has to come
    // before the cut, or the accounts read first would be the ones kept.
    std::erase(ids, except);
    dice.Shuffle(ids);
    ids.resize(std::min(ids.size(), count));
    return ids;
}

void OpenSession(Sql& sql, const std::string& tokenHash, UserId id, std::chrono::sys_seconds expires) {
    sql.Execute("INSERT INTO sessions VALUES (:token, :id, :expires)", tokenHash, id,
                expires.time_since_epoch().count());
}

// A session that expires exactly now is already over, which agrees with what ForgetExpiredSessions
// may delete.
std::optional<UserId> FindSession(Sql& sql, const std::string& tokenHash, std::chrono::sys_seconds now) {
    return sql.Scalar<int64_t>("SELECT account_id FROM sessions WHERE token_hash = :token AND expires > :now",
                               tokenHash, now.time_since_epoch().count());
}

void ForgetExpiredSessions(Sql& sql, std::chrono::sys_seconds now) {
    // The limit sits in a subquery because PostgreSQL has no LIMIT on DELETE. The oldest expiries
    // go first.
    sql.Execute(R"(DELETE FROM sessions WHERE token_hash IN
                   (SELECT token_hash FROM sessions WHERE expires <= :now ORDER BY expires LIMIT 16))",
                now.time_since_epoch().count());
}

}  // namespace tolvane::online::accounts
