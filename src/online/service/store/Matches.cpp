/*
 * Keeps one row for a writer and an opponent, which moves between an open match and a pause. While
 * open is 1, expires ends the life of the match; once settled, it ends the pause instead. A search
 * or a right to answer opens the row, a result closes it, and the cleanup may delete it in either
 * state.
 */
#include "online/service/store/Matches.h"

namespace tolvane::online::matches {
namespace {

std::int64_t SecondsOf(std::chrono::sys_seconds time) {
    return time.time_since_epoch().count();
}

}  // namespace

void Make(Sql& sql, UserId writer, const std::vector<UserId>& opponents, std::chrono::sys_seconds now,
          std::chrono::sys_seconds expires) {
    // Return matches and settled rows stay, so a new search neither takes away an answer nor cuts
    // a pause short.
    sql.Execute("DELETE FROM matches WHERE writer = :writer AND open = 1 AND answer = 0", writer);
    // A settled row whose pause still runs fails the WHERE, so that opponent is skipped without an
    // error.
    for (const UserId opponent : opponents) {
        // An open return match stays one, with the longer of the two lives.
        sql.Execute(R"(INSERT INTO matches VALUES (:writer, :opponent, 1, 0, :now, :expires)
                       ON CONFLICT (writer, opponent) DO UPDATE SET open = 1, made = excluded.made, expires = CASE
                           WHEN matches.open = 1 AND matches.expires > excluded.expires THEN matches.expires
                           ELSE excluded.expires END
                       WHERE matches.open = 1 OR matches.expires <= excluded.made)",
                    writer, opponent, SecondsOf(now), SecondsOf(expires));
    }
}

void AllowReturn(Sql& sql, UserId writer, UserId opponent, std::chrono::sys_seconds now,
                 std::chrono::sys_seconds expires) {
    // There is no WHERE here, so a return match opens even during a pause.
    sql.Execute(R"(INSERT INTO matches VALUES (:writer, :opponent, 1, 1, :now, :expires)
                   ON CONFLICT (writer, opponent) DO UPDATE
                   SET open = 1, answer = 1, made = excluded.made, expires = excluded.expires)",
                writer, opponent, SecondsOf(now), SecondsOf(expires));
}

bool Settle(Sql& sql, UserId writer, UserId opponent, std::chrono::sys_seconds now,
            std::chrono::seconds pause) {
    // Checking and closing are one statement, so a second result finds open = 0 and gets false. A
    // match made at 1000 with a pause of 300 is paused until 1300, whether settled at 1010 or at
    // 1200.
    return sql
        .Scalar<std::int64_t>(R"(UPDATE matches SET open = 0, answer = 0, expires = made + :pause
                                 WHERE writer = :writer AND opponent = :opponent AND open = 1 AND expires > :now
                                 RETURNING writer)",
                              pause.count(), writer, opponent, SecondsOf(now))
        .has_value();
}

bool Paused(Sql& sql, UserId writer, UserId opponent, std::chrono::sys_seconds now) {
    return sql
        .Scalar<std::int64_t>(R"(SELECT writer FROM matches
                                 WHERE writer = :writer AND opponent = :opponent AND open = 0 AND expires > :now)",
                              writer, opponent, SecondsOf(now))
        .has_value();
}

void ForgetExpired(Sql& sql, std::chrono::sys_seconds now) {
    // An ended pause can go, since Make would reopen such a row anyway.
    sql.Execute(R"(DELETE FROM matches WHERE (writer, opponent) IN
                   (SELECT writer, opponent FROM matches WHERE expires <= :now ORDER BY expires LIMIT 16))",
                SecondsOf(now));
}

}  // namespace tolvane::online::matches
