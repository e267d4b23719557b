/*
 * Keeps one score per player and board, and turns scores into ranks. A change rewrites the
 * player's row and then moves one player between two counts, so it must run in one transaction or
 * the ranks would drift. A single lookup adds up counts while a page numbers its rows by position;
 * both settle ties by id, and so agree.
 */
#include "online/service/store/Scores.h"

#include <map>

#include "online/service/store/Accounts.h"

// Counting everyone above a player would take longer with every account, so score_counts keeps the number of
// players at each score and a rank is a sum over the scores above.
namespace tolvane::online::scores {
namespace {

using std::int64_t;

std::optional<int64_t> ScoreOf(Sql& sql, const std::string& board, UserId id) {
    return sql.Scalar<int64_t>("SELECT score FROM scores WHERE board = :board AND account_id = :id", board,
                               id);
}

void AddPlayers(Sql& sql, const std::string& board, int64_t score, int64_t players) {
    const auto left = sql.Scalar<int64_t>(
        R"(INSERT INTO score_counts VALUES (:board, :score, :players) ON CONFLICT (board, score)
           DO UPDATE SET players = score_counts.players + excluded.players RETURNING players)",
        board, score, players);
    // A score that nobody holds any more loses its row, which keeps the sums in Find short.
    if (left == 0) {
        sql.Execute("DELETE FROM score_counts WHERE board = :board AND score = :score", board, score);
    }
}

}  // namespace

void Set(Sql& sql, const std::string& board, UserId id, int64_t score) {
    // Held before the old score is read: two writers for one player could otherwise both take 1
    // from the same old count.
    accounts::Hold(sql, id);
    const auto before = ScoreOf(sql, board, id);
    // This does more than save work: with equal scores, the -1 below would replace the 1 under the
    // same key.
    if (before == score) {
        return;
    }
    sql.Execute(R"(INSERT INTO scores VALUES (:board, :id, :score)
                   ON CONFLICT (board, account_id) DO UPDATE SET score = excluded.score)",
                board, id, score);

    // In rising order, so that two players who swap scores cannot deadlock.
    std::map<int64_t, int64_t> changes{{score, 1}};
    // A change from 50 to 80 gives -1 at 50 and 1 at 80, while a first score gives just the 1.
    if (before) {
        changes[*before] = -1;
    }
    for (const auto& [changed, players] : changes) {
        AddPlayers(sql, board, changed, players);
    }
}

// With 90 for id 4 and 80 for ids 7 and 9, id 9 gets 1, plus 1 player above, plus 1 equal with a
// lower id: rank 3.
OnlineScore Find(Sql& sql, const std::string& board, UserId id) {
    const auto row = sql.Row<int64_t, int64_t>(
        R"(SELECT own.score, 1
               + (SELECT coalesce(sum(players), 0) FROM score_counts
                  WHERE board = own.board AND score > own.score)
               + (SELECT count(*) FROM scores
                  WHERE board = own.board AND score = own.score AND account_id < own.account_id)
           FROM scores AS own WHERE own.board = :board AND own.account_id = :id)",
        board, id);
    const auto [score, rank] = row.value_or(std::tuple<int64_t, int64_t>());
    return {std::to_string(id), score, rank};
}

// Ranks count from 1, so 11 to 20 skips 10 rows and reads 10.
std::vector<OnlineScore> Page(Sql& sql, const std::string& board, int64_t firstRank, int64_t lastRank) {
    const auto rows = sql.Rows<int64_t, int64_t>(
        R"(SELECT account_id, score FROM scores WHERE board = :board
           ORDER BY score DESC, account_id LIMIT :count OFFSET :skipped)",
        board, lastRank - firstRank + 1, firstRank - 1);
    std::vector<OnlineScore> page;
    page.reserve(rows.size());
    for (const auto& [id, score] : rows) {
        // The size is taken before the row is added, so the first row gets firstRank itself.
        page.push_back({std::to_string(id), score, firstRank + std::ssize(page)});
    }
    return page;
}

}  // namespace tolvane::online::scores
