#include <sstream>

#include <gmock/gmock.h>

#include "apps/driver/Playtest.h"
#include "apps/driver/bot/VersusBot.h"
#include "game/core/data/GameData.h"
#include "game/versus/Game_Services.h"
#include "game/versus/OnlineLink.h"

namespace tolvane {
namespace {

/// The rating of the strongest practice bases, where a long run of wins would take a player.
constexpr int kTopRating = 1500;
constexpr int kFirstRatings = 100;

/// A player who has just opened his base fights the first practice base that the search finds him, and then
/// one of the strongest. Answers both matches.
std::vector<MatchReport> FightTheFirstAndTheLast(int seed) {
    std::ostringstream out;
    std::vector<MatchReport> matches;
    const bool ok = Playtest({.seed = seed}, out).Run([&](Playtest& playtest) {
        VersusBot bot(playtest);
        bot.ReachBase();
        bot.BuildBase();
        matches.push_back(bot.PlayMatch(true));

        bool saved = false;
        Game_Services::LocalUser()->SetRating(kTopRating);
        Game_Services::LocalUser()->Save(OnlineLink::Client(), GameData::init->gameServices->Lifetime(),
                                         [&](bool success, const std::string&) { saved = success; });
        playtest.WaitUntil("the new rating", [&] { return saved; });
        matches.push_back(bot.PlayMatch(true));
    });
    EXPECT_TRUE(ok) << out.str();
    return matches;
}

/// The practice bases rise in strength: a player who has just opened his base takes the first of them every
/// time, and the last mostly hold, however well he fights.
TEST(PracticeBasesTest, TheFirstFallToAPlayerWhoHasJustOpenedHisBaseAndTheLastMostlyHold) {
    int lastTaken = 0;
    for (const int seed : {3, 4, 5}) {
        const std::vector<MatchReport> matches = FightTheFirstAndTheLast(seed);
        ASSERT_EQ(matches.size(), 2u) << "seed " << seed;
        const auto& [first, last] = std::tie(matches[0], matches[1]);
        EXPECT_LE(first.opponentRating, kFirstRatings) << first.opponent;
        EXPECT_TRUE(first.won) << first.opponent << ", seed " << seed;
        EXPECT_GE(last.opponentRating, kTopRating - 200) << last.opponent;
        lastTaken += last.won ? 1 : 0;
    }
    EXPECT_LE(lastTaken, 1);
}

}  // namespace
}  // namespace tolvane
