#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "online/protocol/Messages.h"
#include "online/service/Dice.h"
#include "online/service/sql/Sql.h"

/// The SQL of accounts, their records and their sessions.
namespace tolvane::online::accounts {

/// What a login is checked against. Both are empty for an account nobody can log in to.
struct Lock {
    std::string passwordHash;
    std::string deviceHash;
};

struct RatingWindow {
    std::int64_t lowest;
    std::int64_t highest;
};

/// The record as stored, with its new id; none when the login is taken.
std::optional<StoredRecord> Insert(Sql& sql, const Hashtable& record, const Lock& lock, Dice& dice);
std::optional<std::pair<UserId, Lock>> FindLogin(Sql& sql, const std::string& userName);
bool CanLogIn(Sql& sql, UserId id);

std::optional<StoredRecord> Load(Sql& sql, UserId id);
/// Keeps other writers off this account, its score included, until the write ends.
void Hold(Sql& sql, UserId id);
/// Replaces both tables. Refuses, as does `Insert`, tables too large to be sent again.
StoredRecord Update(Sql& sql, const Hashtable& record);

/// Up to `count` accounts other than `except`, in time that does not grow with the number of accounts.
std::vector<UserId> PickRandom(Sql& sql, RatingWindow window, UserId except, std::size_t count, Dice& dice);

void OpenSession(Sql& sql, const std::string& tokenHash, UserId id, std::chrono::sys_seconds expires);
std::optional<UserId> FindSession(Sql& sql, const std::string& tokenHash, std::chrono::sys_seconds now);
/// Removes a few: each login clears more than it adds, and none has a backlog to pay for.
void ForgetExpiredSessions(Sql& sql, std::chrono::sys_seconds now);

}  // namespace tolvane::online::accounts
