#pragma once

#include "game/Game.h"

namespace tolvane {

/// A name from another player, cut to a length that the interface can show.
std::string ShortenedName(std::string_view name);

/// One fight, as the owner of the history saw it.
struct Fight {
    void Describe(Fields& fields);

    std::string playerName;  ///< The other player's.
    std::int64_t playerID = 0;
    int score = 0;  ///< The change of the owner's rating.
};

struct History {
    static constexpr int kMostFights = 10;

    /// The text may come from anyone. If it does not parse the history is empty.
    static History Parse(std::string_view json);

    void Describe(Fields& fields);
    void Add(Fight fight);

    List<Fight> fights;  ///< Newest first.
};

}  // namespace tolvane
