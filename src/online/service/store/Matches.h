#pragma once

#include <chrono>
#include <vector>

#include "online/protocol/Messages.h"
#include "online/service/sql/Sql.h"

/// The SQL of matches the service has made, each open for its one result, and of the pause after one.
namespace tolvane::online::matches {

/// The opponents that a search has just given `writer`, in place of those its search before gave. None is
/// made against an opponent whose last match with `writer`, now settled, was made less than a pause ago.
void Make(Sql& sql, UserId writer, const std::vector<UserId>& opponents, std::chrono::sys_seconds now,
          std::chrono::sys_seconds expires);
/// Lets `writer` answer a match that `opponent` has just settled against them, once.
void AllowReturn(Sql& sql, UserId writer, UserId opponent, std::chrono::sys_seconds now,
                 std::chrono::sys_seconds expires);
/// Ends the match of `writer` against `opponent`, and pauses the pair until `pause` after it was made: true
/// when there was one open, and it had not expired.
bool Settle(Sql& sql, UserId writer, UserId opponent, std::chrono::sys_seconds now,
            std::chrono::seconds pause);
/// True while the last match of `writer` against `opponent`, now settled, was made less than a pause ago.
bool Paused(Sql& sql, UserId writer, UserId opponent, std::chrono::sys_seconds now);
/// Removes a few, as each search adds some.
void ForgetExpired(Sql& sql, std::chrono::sys_seconds now);

}  // namespace tolvane::online::matches
