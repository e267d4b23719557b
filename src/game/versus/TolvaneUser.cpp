/*
 * Holds five record fields in two forms: the values that the getters return, and the table entries
 * that are saved. The setters write both, while FromHashtable reads the values back out of the
 * tables.
 */
#include "game/versus/TolvaneUser.h"

namespace tolvane {
namespace {

constexpr int kUnreadableRating = 1500;

// Goes through text, so the caller need not know the type that the table holds. An absent key
// gives nullopt, which differs from empty text.
std::optional<std::string> TextOf(const online::Table& table, std::string_view key) {
    const auto found = table.find(key);
    return found == table.end() ? std::nullopt : std::optional(online::ToText(found->second));
}

}  // namespace

// The setters put all five keys into the tables, so a new record has its full stored form from the
// start.
TolvaneUser::TolvaneUser() {
    SetAvatarID(0);
    SetRating(0);
    SetPlayerData({});
    SetNickName("");
    SetFightsHistory({});
}

void TolvaneUser::FromHashtable(const online::Hashtable& table) {
    // Must come first, since the lookups below read the base class's tables.
    OnlineUser::FromHashtable(table);
    if (const auto text = TextOf(appCustomData, kPlayerDataKey)) {
        values.playerData = NetworkData::Parse(*text);
    }
    if (const auto text = TextOf(appCustomData, kHistoryKey)) {
        values.fightsHistory = History::Parse(*text);
    }
    if (const auto text = TextOf(appCustomData, kNickNameKey)) {
        values.nickName = ShortenedName(*text);
    }
    if (const auto text = TextOf(appCustomData, kAvatarKey)) {
        values.avatarID = ParseNumber<int>(*text).value_or(0);
    }
    if (const auto text = TextOf(customData, kRatingKey)) {
        // Text that is no number gives 1500, while a missing key leaves the rating as it was, 0 in
        // a new record.
        values.rating = ParseNumber<int>(*text).value_or(kUnreadableRating);
    }
}

void TolvaneUser::SetRating(int value) {
    values.rating = value;
    customData[kRatingKey] = value;
}

void TolvaneUser::SetNickName(std::string value) {
    // The table takes its copy before value is moved from. The two setters that write JSON depend
    // on the same order.
    appCustomData[kNickNameKey] = value;
    values.nickName = std::move(value);
}

void TolvaneUser::SetAvatarID(int value) {
    values.avatarID = value;
    appCustomData[kAvatarKey] = value;
}

void TolvaneUser::SetPlayerData(NetworkData value) {
    appCustomData[kPlayerDataKey] = ToJson(value);
    values.playerData = std::move(value);
}

void TolvaneUser::SetFightsHistory(History value) {
    appCustomData[kHistoryKey] = ToJson(value);
    values.fightsHistory = std::move(value);
}

}  // namespace tolvane
