#include <csignal>
#include <sstream>
#include <thread>

#include <gmock/gmock.h>
#include <sys/wait.h>

#include "apps/driver/bot/MenuBot.h"
#include "apps/driver/monkey/Monkey.h"
#include "engine/base/Log.h"
#include "game/core/data/GameData.h"
#include "game/versus/Game_Services.h"
#include "tests/monkey/Veteran.h"

namespace tolvane {
namespace {

using Wall = std::chrono::steady_clock;

constexpr std::string_view kHeartbeatKey = "heartbeat";
constexpr int kLongestLifeMs = 2000;

/// TOLVANE_KILLS=200 makes it a long run. What was lost is printed and not judged, because it depends on the
/// machine's load.
class KillTest : public testing::Test {
protected:
    int NowMs() const { return static_cast<int>((Wall::now() - began) / 1ms); }

    PlaytestOptions Options() const { return {.session = {.profile = profile->Path()}}; }

    /// The preferences are written as a whole, so the heartbeat tells how old all that is on the disk is.
    [[noreturn]] void PlayUntilKilled() {
        std::ostringstream out;
        Playtest(Options(), out).Run([this](Playtest& playtest) {
            Monkey monkey(playtest);
            monkey.watch = [this] { Platform::Prefs().SetInt(kHeartbeatKey, NowMs()); };
            monkey.Play(24h);
        });
        std::cerr << out.str();
        std::_Exit(EXIT_FAILURE);
    }

    /// Answers the heartbeat that it finds.
    int ExpectProfileLoadsAndLogsIn() {
        std::ostringstream out;
        int heartbeat = 0;
        Log::Redirect([](std::string_view line) { ADD_FAILURE() << line; });
        Playtest(Options(), out).Run([&](Playtest& playtest) {
            heartbeat = Platform::Prefs().GetInt(kHeartbeatKey);
            MenuBot(playtest).Await();
            playtest.WaitUntil("the login", [] { return GameData::init->gameServices->connected; });
            const int kills = GameData::init->playerData.killTotal;
            EXPECT_GE(kills, std::exchange(killTotal, kills));
            EXPECT_GE(GameData::init->playerData.currentLevel, 6);
        });
        Log::Redirect(nullptr);
        EXPECT_THAT(out.str(), testing::HasSubstr(R"("ok":true)"));
        return heartbeat;
    }

    const Wall::time_point began = Wall::now();
    std::optional<Veteran> profile;
    int killTotal = 0;
};

TEST_F(KillTest, AfterAKillAtAnyMomentTheProfileLoadsAndItsAccountOpens) {
    constexpr int kKillsPerProfile = 4;  // So that some fall into a first run, which makes the account.
    const char* asked = std::getenv("TOLVANE_KILLS");
    const int kills = asked ? ParseNumber<int>(asked).value() : kKillsPerProfile;
    RandomStream random;
    int mostLostMs = 0;
    for (int round = 0; round < kills && !HasFailure(); ++round) {
        if (round % kKillsPerProfile == 0) {
            profile.emplace();
            killTotal = 0;
        }
        const int startMs = NowMs();
        const pid_t game = fork();
        if (game == 0) {
            PlayUntilKilled();
        }
        std::this_thread::sleep_for(1ms * random.Range(0, kLongestLifeMs));
        kill(game, SIGKILL);
        const int killMs = NowMs();
        int status = 0;
        waitpid(game, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "it ended by itself";
        mostLostMs = std::max(mostLostMs, killMs - std::max(startMs, ExpectProfileLoadsAndLogsIn()));
    }
    std::cout << kills << " kills lost at most " << mostLostMs << " ms\n";
}

}  // namespace
}  // namespace tolvane
