#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "online/client/OnlineClient.h"
#include "online/protocol/Messages.h"
#include "tests/online/rig/Machine.h"

namespace tolvane::online::rig {

inline constexpr char kPassword[] = "open sesame";

/// A client whose calls wait for their callbacks. Those that return text return the error, empty for success.
class Player {
public:
    explicit Player(ClientSettings settings) : client(std::move(settings)) {}

    /// Pumps until the callback given to `ask` has run, and returns its arguments.
    template <class... Results>
    std::tuple<Results...> Await(auto ask) {
        std::optional<std::tuple<Results...>> results;
        ask([&results](const Results&... values) { results.emplace(values...); });
        PumpUntil([&] { return results.has_value(); });
        return *results;
    }

    void PumpUntil(const std::function<bool()>& condition);

    std::string Register(const std::string& login, std::int64_t rating = 0);
    std::string Authenticate(const std::string& login, const std::string& password = kPassword);
    std::string Save(OnlineUser& record, const std::vector<std::string>& keys);
    /// Saves into `opponent` what the game would after a match that gave them `score`.
    std::string Fight(OnlineUser& opponent, std::int64_t score);
    std::shared_ptr<OnlineUser> Load(UserId id);
    std::vector<UserId> Search(std::int64_t lowest, std::int64_t highest, int count);
    bool Report(std::int64_t score);
    OnlineLeaderboard Page(int first, int last);
    std::optional<OnlineServerInfo> Info();

    OnlineUser& Own() { return *client.localUser(); }

    const std::shared_ptr<const void> owner = std::make_shared<int>();
    OnlineClient client;
};

std::int64_t RatingOf(const OnlineUser& record);
FightHistory HistoryOf(const OnlineUser& record);

}  // namespace tolvane::online::rig
