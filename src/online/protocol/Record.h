#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace tolvane::online {

/// The service's number for an account, counted from 1. Zero is an account not yet registered.
using UserId = std::int64_t;

using Value = std::variant<std::int64_t, std::string>;
using Table = std::map<std::string, Value, std::less<>>;

/// Text as it is; an integer in decimal.
std::string ToText(const Value& value);
/// An integer, or text that is wholly a decimal integer.
std::optional<std::int64_t> ToInteger(const Value& value);

/// What anyone who is logged in may know about a player.
template <class Tables>
struct BasicRecord {
    UserId id = 0;
    std::string userName;
    Tables customData;  ///< The searchable table.
    Tables appCustomData;
};

/// A player's record as the service sends it.
using Hashtable = BasicRecord<Table>;

/// One bound of a random search. The service searches by "Rating".
struct CustomDataCondition {
    enum class Operator { GreaterOrEqual, LowerOrEqual };

    std::string key;
    Operator comparison = Operator::GreaterOrEqual;
    std::string value;  ///< A decimal integer.
};

/// One line of a leaderboard.
struct OnlineScore {
    std::string userId;  ///< In decimal.
    std::int64_t value = 0;
    std::int64_t rank = 0;  ///< From 1; 0 for a player who has reported no score.
};

/// The error of a registration whose login belongs to an account already.
inline constexpr char kUserNameTaken[] = "This username has already been taken";

}  // namespace tolvane::online
