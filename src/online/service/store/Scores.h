#pragma once

#include <string>
#include <vector>

#include "online/protocol/Record.h"
#include "online/service/sql/Sql.h"

/// The SQL of leaderboards. Higher scores rank first and, among equals, lower ids.
namespace tolvane::online::scores {

void Set(Sql& sql, const std::string& board, UserId id, std::int64_t score);
/// Value and rank are 0 for a player without a score.
OnlineScore Find(Sql& sql, const std::string& board, UserId id);
std::vector<OnlineScore> Page(Sql& sql, const std::string& board, std::int64_t firstRank,
                              std::int64_t lastRank);

}  // namespace tolvane::online::scores
