/*
 * Turns the client's callback calls into blocking ones. Await starts a request and pumps the
 * client on the calling thread until the callback has stored its results, so a Player makes
 * progress only while one of its calls is waiting. Ratings are integers in a record's custom data,
 * and fight histories are encoded text in its app data.
 */
#include "tests/online/rig/Player.h"

namespace tolvane::online::rig {
namespace {

constexpr float kFrameSeconds = 1.0f / 60;

std::string ErrorOf(const std::tuple<bool, std::string>& result) {
    const auto& [success, error] = result;
    // (true, "") and (false, "taken") pass; (false, "") throws, as callers would take the empty
    // text for success.
    if (success != error.empty()) {
        throw std::logic_error("the outcome contradicts the error '" + error + "'");
    }
    return error;
}

}  // namespace

void Player::PumpUntil(const std::function<bool()>& condition) {
    // Pumps before each check, so even a condition that already holds costs one pump. The client
    // is told a sixtieth of a second each time, though the loop sleeps about a millisecond.
    WaitUntil("the client", [&] {
        client.Pump(kFrameSeconds);
        return condition();
    });
}

std::string Player::Register(const std::string& login, std::int64_t rating) {
    const auto record = std::make_shared<OnlineUser>();
    record->userName = login;
    record->password = kPassword;
    record->customData = {{kRatingKey, rating}};
    // Starts with an empty list rather than no text, so that HistoryOf can decode a record before
    // its first fight.
    record->appCustomData = {{kNickNameKey, ""}, {kHistoryKey, R"({"fights":[]})"}};
    return ErrorOf(Await<bool, std::string>([&](auto done) { record->Save(client, owner, done); }));
}

std::string Player::Authenticate(const std::string& login, const std::string& password) {
    return ErrorOf(
        Await<bool, std::string>([&](auto done) { client.Authenticate(login, password, owner, done); }));
}

std::string Player::Save(OnlineUser& record, const std::vector<std::string>& keys) {
    return ErrorOf(Await<bool, std::string>([&](auto done) { record.Save(client, keys, owner, done); }));
}

std::string Player::Fight(OnlineUser& opponent, std::int64_t score) {
    FightHistory history = HistoryOf(opponent);
    // The newest fight goes first. Own() dereferences the local user, so this player must have
    // one.
    history.fights.insert(history.fights.begin(), {Own().userName, Own().id, score});
    opponent.appCustomData[kHistoryKey] = Encode(history);
    // A rating of 100 and a score of -15 give 85. The record in memory changes before the save and
    // stays changed if the save fails.
    opponent.customData[kRatingKey] = RatingOf(opponent) + score;
    return Save(opponent, {kRatingKey, kHistoryKey});
}

std::shared_ptr<OnlineUser> Player::Load(UserId id) {
    return std::get<0>(
        Await<std::shared_ptr<OnlineUser>>([&](auto done) { OnlineUser::Load(client, id, owner, done); }));
}

std::vector<UserId> Player::Search(std::int64_t lowest, std::int64_t highest, int count) {
    using enum CustomDataCondition::Operator;
    // Both ends belong to the window: 10 to 20 finds ratings of 10 and of 20.
    const std::vector<CustomDataCondition> window{{kRatingKey, GreaterOrEqual, std::to_string(lowest)},
                                                  {kRatingKey, LowerOrEqual, std::to_string(highest)}};
    const auto [users] =
        Await<OnlineUser::List>([&](auto done) { OnlineUser::Random(client, window, count, owner, done); });
    std::vector<UserId> ids;
    for (const auto& user : users) {
        ids.push_back(user->id);
    }
    return ids;
}

bool Player::Report(std::int64_t score) {
    return std::get<0>(Await<bool>(
        [&](auto done) { client.ReportScore(std::to_string(score), kRatingLeaderboard, owner, done); }));
}

OnlineLeaderboard Player::Page(int first, int last) {
    const auto [board, error] = Await<std::shared_ptr<OnlineLeaderboard>, std::string>(
        [&](auto done) { OnlineLeaderboard::Load(client, kRatingLeaderboard, owner, done); });
    if (!board) {
        throw std::runtime_error(error);
    }
    // The range has to be set before LoadScores, which is a second request after the one that
    // loaded the board.
    board->range = {first, last};
    if (!std::get<0>(Await<bool>([&, page = board](auto done) { page->LoadScores(client, owner, done); }))) {
        throw std::runtime_error("the scores did not load");
    }
    return *board;
}

std::optional<OnlineServerInfo> Player::Info() {
    const auto [success, info] =
        Await<bool, OnlineServerInfo>([&](auto done) { client.GetServerInfo(owner, done); });
    return success ? std::optional(info) : std::nullopt;
}

std::int64_t RatingOf(const OnlineUser& record) {
    // Throws if the key is missing or holds something other than a 64-bit integer.
    return std::get<std::int64_t>(record.customData.at(kRatingKey));
}

FightHistory HistoryOf(const OnlineUser& record) {
    return Decode<FightHistory>(ToText(record.appCustomData.at(kHistoryKey)));
}

}  // namespace tolvane::online::rig
