#include "online/service/store/Matches.h"

namespace tolvane::online::matches {
namespace {

std::int64_t SecondsOf(std::chrono::sys_seconds time) {
    return time.time_since_epoch().count();
}

}  // namespace

void Make(Sql& sql, UserId writer, const std::vector<UserId>& opponents, std::chrono::sys_seconds expires) {
    sql.Execute("DELETE FROM matches WHERE writer = :writer AND answer = 0", writer);
    for (const UserId opponent : opponents) {
        sql.Execute(R"(INSERT INTO matches VALUES (:writer, :opponent, 0, :expires)
                       ON CONFLICT (writer, opponent) DO UPDATE SET expires = CASE
                           WHEN excluded.expires > matches.expires THEN excluded.expires ELSE matches.expires END)",
                    writer, opponent, SecondsOf(expires));
    }
}

void AllowReturn(Sql& sql, UserId writer, UserId opponent, std::chrono::sys_seconds expires) {
    sql.Execute(R"(INSERT INTO matches VALUES (:writer, :opponent, 1, :expires)
                   ON CONFLICT (writer, opponent) DO UPDATE SET answer = 1, expires = excluded.expires)",
                writer, opponent, SecondsOf(expires));
}

bool Settle(Sql& sql, UserId writer, UserId opponent, std::chrono::sys_seconds now) {
    return sql
        .Scalar<std::int64_t>(R"(DELETE FROM matches WHERE writer = :writer AND opponent = :opponent
                                 AND expires > :now RETURNING writer)",
                              writer, opponent, SecondsOf(now))
        .has_value();
}

void ForgetExpired(Sql& sql, std::chrono::sys_seconds now) {
    sql.Execute(R"(DELETE FROM matches WHERE (writer, opponent) IN
                   (SELECT writer, opponent FROM matches WHERE expires <= :now ORDER BY expires LIMIT 16))",
                SecondsOf(now));
}

}  // namespace tolvane::online::matches
