#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "online/protocol/Exchange.h"
#include "online/protocol/Record.h"
#include "online/service/Dice.h"
#include "online/service/sql/Sql.h"

namespace tolvane::bench {

/// `Mixed` is searches, saves, scores and pages in equal parts; `OneAccountSaves` is the first player saving
/// their own base over and over.
enum class Traffic { Health, Read, Search, Save, Score, Page, Mixed, OneAccountSaves };

/// Made-up players, each with a base, a history, a score and a session, and the requests they send. They are
/// put straight into the database, because a million password hashes would take a day.
class Population {
public:
    /// Throws when the database holds an account already.
    explicit Population(const std::string& databaseUrl);

    void GrowTo(std::int64_t accounts);
    std::int64_t Size() const { return size; }

    /// From any of the players that speak on connection `caller` of `callers`, evenly. As in the game, no two
    /// connections speak for one player, while there are enough players; the first player speaks only in
    /// `OneAccountSaves`. Any thread may call this.
    online::Request NextRequest(Traffic traffic, std::mt19937_64& random, int caller, int callers) const;

private:
    void Add(online::UserId id);
    std::string TokenOf(online::UserId id) const;

    online::Sql sql;
    online::Dice dice{1};
    const std::string tokenPrefix;
    std::int64_t size = 0;
};

}  // namespace tolvane::bench
