/*
 * Reduces a save of another player's record to its newest fight, and applies that fight to the
 * record as it stands now. The constructor checks the request and keeps the score, with the id and
 * the name taken from the writer's own record. `ApplyTo` then puts the fight at the head of the
 * history and moves the rating by its score. Names, fights and ratings are held to limits, and
 * `RoomForResults` measures the largest JSON those allow.
 */
#include "online/service/MatchResult.h"

#include <algorithm>
#include <limits>

#include "online/protocol/Exchange.h"

namespace tolvane::online {
namespace {

// The refusal in the constructor spells this number out as well.
constexpr std::int64_t kMaxRatingChange = 32;
constexpr std::int64_t kUnreadableRating = 1500;  // As the game reads one.

std::string TextAt(const Table& table, const char* key) {
    const auto found = table.find(key);
    return found == table.end() ? std::string() : ToText(found->second);
}

/// Empty when there is none that can be read.
FightHistory HistoryIn(const Table& table) {
    // An unreadable history counts as an empty one: in a request that leads to a refusal, in a
    // stored record the new fight starts the list again.
    try {
        return Decode<FightHistory>(TextAt(table, kHistoryKey));
    } catch (const Refusal&) {
        return {};
    }
}

std::int64_t RatingIn(const Table& table) {
    const auto found = table.find(kRatingKey);
    // A missing rating counts as 0, one that is not an integer as 1500.
    return found == table.end() ? 0 : ToInteger(found->second).value_or(kUnreadableRating);
}

/// Cut between characters.
std::string Shortened(const std::string& name) {
    const auto continuesCharacter = [](char byte) { return (byte & 0xC0) == 0x80; };
    // `name[length]` is the first byte to go. If it continues a character, the cut moves back to
    // where that character starts: with a two-byte character in bytes 95 and 96, the length drops
    // from 96 to 95.
    std::size_t length = std::min(name.size(), kMaxNameBytes);
    while (length > 0 && continuesCharacter(name[length])) {
        --length;
    }
    return name.substr(0, length);
}

std::string DisplayName(const Hashtable& player) {
    const std::string nickname = TextAt(player.appCustomData, kNickNameKey);
    return Shortened(nickname.empty() ? player.userName : nickname);
}

bool HoldsOnly(const Table& table, const char* key) {
    return table.size() == 1 && table.contains(key);
}

}  // namespace

// Measured once, on the first call. The lowest integer stands for every number because, with its
// sign, it is the longest in decimal.
std::size_t RoomForResults() {
    using Limits = std::numeric_limits<std::int64_t>;
    // Every byte of these names is written as an escape, and again when the history is a text in the table.
    static const std::size_t room =
        Encode(
            Table{{kRatingKey, Limits::min()},
                  {kHistoryKey,
                   Encode(FightHistory{
                       {kMaxFights, {std::string(kMaxNameBytes, '\x01'), Limits::min(), Limits::min()}}})}})
            .size();
    return room;
}

MatchResult::MatchResult(const SaveRequest& request, const Hashtable& writer) {
    if (!HoldsOnly(request.customData, kRatingKey) || !HoldsOnly(request.appCustomData, kHistoryKey)) {
        throw Refusal(kForbidden,
                      "Of another player's record only Rating and History can be saved, together");
    }
    const FightHistory history = HistoryIn(request.appCustomData);
    if (history.fights.empty() || history.fights.front().playerID != writer.id) {
        throw Refusal(kForbidden, "The newest fight must name the player who saves it");
    }
    const std::int64_t score = history.fights.front().score;
    if (score < -kMaxRatingChange || score > kMaxRatingChange) {
        throw Refusal(kForbidden, "A match moves a rating by at most 32");
    }
    fight = {.playerName = DisplayName(writer), .playerID = writer.id, .score = score};
}

std::int64_t MatchResult::ApplyTo(Hashtable& record) const {
    FightHistory history = HistoryIn(record.appCustomData);
    history.fights.insert(history.fights.begin(), fight);
    // With ten fights kept already, the insert makes eleven and this drops the oldest.
    history.fights.resize(std::min(history.fights.size(), kMaxFights));
    for (FightHistory::Fight& kept : history.fights) {  // The owner may have written them, at any length.
        kept.playerName = Shortened(kept.playerName);
    }
    record.appCustomData[kHistoryKey] = Encode(history);

    const auto inRange = [](std::int64_t rating) { return std::clamp<std::int64_t>(rating, 0, kMaxRating); };
    // Clamped before the sum, which therefore cannot overflow, and again after it: 9990 with a
    // score of 32 makes 10022 and is stored as 10000.
    const std::int64_t rating = inRange(inRange(RatingIn(record.customData)) + fight.score);
    record.customData[kRatingKey] = rating;
    return rating;
}

}  // namespace tolvane::online
