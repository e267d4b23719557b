/*
 * Bounds the fight history, whether it comes from text or grows by a fight: parsing cuts the list
 * and shortens the names, and adding puts the newest at the front and drops the oldest.
 */
#include "game/versus/History.h"

namespace tolvane {
namespace {
constexpr int kLongestName = 32;  ///< In characters.
}

std::string ShortenedName(std::string_view name) {
    std::string shortened;
    for (int count = 0; count < kLongestName && !name.empty(); ++count) {
        const char32_t character = TakeCodePoint(name);
        // Code points below the space, such as tabs and line breaks, turn into spaces. The limit
        // counts code points, not bytes.
        AppendCodePoint(shortened, std::max(character, U' '));
    }
    return shortened;
}

void Fight::Describe(Fields& fields) {
    fields.Optional("playerName", playerName);
    fields.Optional("playerID", playerID);
    fields.Optional("score", score);
}

History History::Parse(std::string_view json) {
    History history = FromJson<History>(json).value_or(History{});
    // The minimum keeps resize from filling a short list up with blank fights.
    history.fights.resize(std::min(history.fights.Count(), kMostFights));
    for (Fight& fight : history.fights) {
        fight.playerName = ShortenedName(fight.playerName);
    }
    return history;
}

void History::Describe(Fields& fields) {
    fields.Optional("fights", fights);
}

void History::Add(Fight fight) {
    fights.insert(fights.begin(), std::move(fight));
    // One fight comes in per call, so removing one is enough: the eleventh entry goes.
    if (fights.Count() > kMostFights) {
        fights.pop_back();
    }
}

}  // namespace tolvane
