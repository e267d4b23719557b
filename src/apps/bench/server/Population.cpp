/*
 * Fills an empty database with numbered accounts and makes up the requests that those accounts
 * send. GrowTo adds them by id from 1 upwards in large transactions, and NextRequest picks an id
 * that belongs to the calling connection and builds a message for it. The two meet in `size` and
 * the token prefix: a token is worked out again from its id, so no list of players is kept.
 * NextRequest changes no member and draws from the caller's random engine, but it reads `size`, so
 * GrowTo must not run beside it.
 */
#include "apps/bench/server/Population.h"

#include <algorithm>
#include <array>

#include "online/service/PracticeBases.h"
#include "online/service/Secrets.h"
#include "online/service/store/Accounts.h"
#include "online/service/store/Scores.h"

namespace tolvane::bench {
namespace {

using namespace online;
using namespace std::chrono_literals;
using Operator = CustomDataCondition::Operator;

constexpr std::int64_t kHighestRating = 3000;
// A search around a rating of 1500 asks for 1480 to 1520, both ends included.
constexpr std::int64_t kSearchReach = 20;
constexpr std::int64_t kPageLength = 20;
constexpr std::int64_t kPages = 10;
constexpr std::int64_t kAccountsPerCommit = 100'000;
constexpr int kBuildings = 7;
constexpr int kFights = 3;
constexpr std::array kMix{Traffic::Search, Traffic::Save, Traffic::Score, Traffic::Page};

/// Differs with `variety`, since a database may skip a write that changes nothing.
std::string PlayerData(std::int64_t variety) {
    PracticeBase base{.equipment = {0, 1, 2, -1, -1, -1, -1, -1, -1, -1}};
    base.buildings.assign(kBuildings, {.id = 1, .position = {-2.25f, 0.5f, -9.5f}});
    // Only the yaw of the last building varies, so the data repeats every 360: varieties 5 and 365
    // give the same text.
    base.buildings.back().yawDegrees = static_cast<float>(variety % 360);
    return base.PlayerData();
}

std::string History() {
    return Encode(FightHistory{{kFights, {.playerName = "An opponent", .playerID = 1, .score = 16}}});
}

}  // namespace

Population::Population(const std::string& databaseUrl) : sql(databaseUrl), tokenPrefix(secrets::NewToken()) {
    // NextRequest takes for granted that the ids 1 to `size` all exist, which holds only if
    // counting starts in an empty table.
    if (sql.Scalar<UserId>("SELECT id FROM accounts LIMIT 1")) {
        throw std::invalid_argument(
            "the database must be empty: the benchmark fills it with made-up players");
    }
    // SQLite keeps both settings per connection and stores neither in the database file. The cache
    // comes to 256 MiB.
    if (sql.GetDialect() == Dialect::Sqlite) {
        sql.Execute("PRAGMA cache_size = -262144");  // KiB; the indexes are filled in random order.
        sql.Execute("PRAGMA temp_store = MEMORY");
    }
}

// Never shrinks: a target at or below the present size does nothing. Growing from 10,000 to
// 250,000 commits at 110,000, 210,000 and 250,000.
void Population::GrowTo(std::int64_t accounts) {
    while (size < accounts) {
        sql.Execute("BEGIN");
        // `end` is fixed before the loop, since `size` itself moves with each account added.
        for (const std::int64_t end = std::min(accounts, size + kAccountsPerCommit); size < end;) {
            Add(++size);
        }
        sql.Execute("COMMIT");
    }
}

void Population::Add(UserId id) {
    static const std::string history = History();
    const std::int64_t rating = dice.Roll(0, kHighestRating);
    const Hashtable record{.userName = "BENCH" + std::to_string(id),
                           .customData = {{kRatingKey, rating}},
                           .appCustomData = {{kNickNameKey, "Player"},
                                             {kAvatarKey, 0},
                                             {kPlayerDataKey, PlayerData(id)},
                                             {kHistoryKey, history}}};
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // Insert is not handed `id` as a number, while the session and the score are stored under it,
    // so the accounts must come out numbered from 1 in the order they are added.
    accounts::Insert(sql, record, {}, dice);
    // The session gets only the digest of the token; requests carry the token itself. It runs out
    // a day after the account was added, so a run has to end before that.
    accounts::OpenSession(sql, secrets::Digest(TokenOf(id)), id, now + 24h);
    scores::Set(sql, kRatingLeaderboard, id, rating);
}

std::string Population::TokenOf(UserId id) const {
    return tokenPrefix + std::to_string(id);
}

Request Population::NextRequest(Traffic traffic, std::mt19937_64& random, int caller, int callers) const {
    const auto roll = [&random](std::int64_t lowest, std::int64_t highest) {
        return std::uniform_int_distribution(lowest, highest)(random);
    };
    // The others are numbered from 0: this connection's are its number and every `callers`th after it.
    const std::int64_t others = size - 1;
    // There must be at least two accounts, as `others` is the divisor. With 10 accounts and 4
    // callers, caller 1 has `first` 1 and rolls 0 or 1, which gives player 3 or 7; caller 0 gets
    // 2, 6 or 10. With more callers than others, the remainder wraps and connections share
    // players.
    const std::int64_t first = caller % others;
    const UserId player = traffic == Traffic::OneAccountSaves
                              ? 1
                              : 2 + first + callers * roll(0, (others - 1 - first) / callers);
    const std::int64_t rating = roll(0, kHighestRating);
    // A roll of 3 gives 60, so that page covers ranks 41 to 60. The deepest one ends at rank 200.
    const std::int64_t lastRank = roll(1, kPages) * kPageLength;
    const auto post = [&](const auto& message) {
        return Request{.path = message.kPath, .token = TokenOf(player), .body = Encode(message)};
    };
    switch (traffic == Traffic::Mixed ? kMix[random() % kMix.size()] : traffic) {
        case Traffic::Read: return post(LoadRequest{roll(1, size)});
        case Traffic::Search:
            return post(
                SearchRequest{{{kRatingKey, Operator::GreaterOrEqual, std::to_string(rating - kSearchReach)},
                               {kRatingKey, Operator::LowerOrEqual, std::to_string(rating + kSearchReach)}}});
        case Traffic::Save:
        case Traffic::OneAccountSaves:
            // The rating only serves as variety here, so that successive saves of one player
            // mostly differ.
            return post(SaveRequest{.id = player, .appCustomData = {{kPlayerDataKey, PlayerData(rating)}}});
        case Traffic::Score: return post(ScoreRequest{kRatingLeaderboard, std::to_string(rating)});
        case Traffic::Page:
            return post(LeaderboardRequest{kRatingLeaderboard, lastRank - kPageLength + 1, lastRank});
        default: return {.method = "GET", .path = kHealthPath};
    }
}

}  // namespace tolvane::bench
