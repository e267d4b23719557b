#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/client/Callbacks.h"
#include "online/protocol/Record.h"

namespace tolvane::online {

class OnlineClient;

/// One page of a leaderboard: load it by id, set the range, then load its scores.
class OnlineLeaderboard : public std::enable_shared_from_this<OnlineLeaderboard> {
public:
    enum class TimeScope { AllTime };

    /// Ranks, both included: at most 100 of the first 1000.
    struct Range {
        int first = 1;
        int last = 20;
    };

    using LoadCallback =
        std::function<void(const std::shared_ptr<OnlineLeaderboard>& leaderboard, const std::string& error)>;

    /// Gives none, and the reason, on failure.
    static void Load(OnlineClient& client, std::string id, Owner owner, LoadCallback done);
    /// Fills `scores` and `localUserScore`; a failure leaves them as they were.
    void LoadScores(OnlineClient& client, Owner owner, SuccessCallback done);

    std::string id;
    std::string title;  ///< A text key.
    TimeScope timeScope = TimeScope::AllTime;
    Range range;
    std::vector<OnlineScore> scores;  ///< Best first; among equals, the older account first.
    OnlineScore localUserScore;
};

}  // namespace tolvane::online
