/*
 * Lets a bot play the campaign from the menu and checks that a run repeats exactly from its seed
 * and that careless play is punished. Each playtest writes its report into a stream, which is
 * shown when an expectation fails.
 */
#include <sstream>

#include <gmock/gmock.h>

#include "apps/driver/bot/CampaignBot.h"
#include "engine/platform/Files.h"
#include "game/core/data/GameData.h"

namespace tolvane {
namespace {

constexpr int kLevels = 5;

/// The state's hash after the first level, from the boot to the menu again.
std::uint64_t HashOfFirstLevel(int seed, const std::filesystem::path& shots = {}) {
    std::ostringstream out;
    std::uint64_t hash = 0;
    PlaytestOptions options{.seed = seed, .shots = shots};
    options.session.size = {270, 480};
    const bool ok = Playtest(options, out).Run([&](Playtest& game) {
        CampaignBot(game).PlayFromMenu(1);
        // The hash is taken inside the run, while the runtime it describes still exists.
        hash = Runtime::Current().StateHash();
    });
    EXPECT_TRUE(ok) << out.str();
    return hash;
}

TEST(CampaignTest, OneSeedPlaysOutOneWayWhetherItIsDrawnOrNot) {
    const TemporaryFolder shots;
    const std::uint64_t hash = HashOfFirstLevel(7);
    EXPECT_EQ(HashOfFirstLevel(7), hash);
    // Taking screenshots must not disturb the state.
    EXPECT_EQ(HashOfFirstLevel(7, shots.Path()), hash);
    EXPECT_FALSE(std::filesystem::is_empty(shots.Path()));
    // Another seed must change the hash, or equal hashes would prove nothing.
    EXPECT_NE(HashOfFirstLevel(8), hash);
}

TEST(CampaignTest, APlayerWhoNeverDodgesWinsTheFirstLevelButNotTheCampaign) {
    std::ostringstream out;
    int won = 0;
    Playtest({}, out).Run([&](Playtest& game) {
        // The count lives outside the run, so it survives when a lost level breaks the run off.
        for (CampaignBot bot(game, PlayStyle::Careless); won < kLevels; ++won) {
            bot.PlayFromMenu(won + 1);
        }
    });
    EXPECT_GE(won, 1) << out.str();
    EXPECT_THAT(out.str(), testing::HasSubstr(R"("error":"lost Level)"));
}

}  // namespace
}  // namespace tolvane
