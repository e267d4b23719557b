/*
 * Fetches a leaderboard in two requests posted through the client's courier: the first yields a
 * new board with its id and title, the second fills that same board with the scores of the range
 * it holds when asked.
 */
#include "online/client/OnlineLeaderboard.h"

#include "online/client/OnlineClient.h"
#include "online/client/link/Courier.h"

namespace tolvane::online {

void OnlineLeaderboard::Load(OnlineClient& client, std::string id, Owner owner, LoadCallback done) {
    // Copies the id, because the capture below moves the original away.
    const LeaderboardRequest smallestPage{.leaderboard = id};
    client.courier->Post(smallestPage, [id = std::move(id), owner = std::move(owner),
                                        done = std::move(done)](const auto& answer) {
        std::shared_ptr<OnlineLeaderboard> board;
        if (answer.reply) {
            board = std::make_shared<OnlineLeaderboard>();
            board->id = id;
            board->title = answer.reply->title;
        }
        Notify(owner, done, board, answer.error);
    });
}

void OnlineLeaderboard::LoadScores(OnlineClient& client, Owner owner, SuccessCallback done) {
    // The captured pointer keeps the board alive until the answer arrives, so the board must
    // already be held by a `std::shared_ptr`.
    client.courier->Post(
        LeaderboardRequest{.leaderboard = id, .first = range.first, .last = range.last},
        [self = shared_from_this(), owner = std::move(owner), done = std::move(done)](const auto& answer) {
            if (answer.reply) {
                self->scores = answer.reply->scores;
                self->localUserScore = answer.reply->own;
            }
            Notify(owner, done, answer.reply.has_value());
        });
}

}  // namespace tolvane::online
