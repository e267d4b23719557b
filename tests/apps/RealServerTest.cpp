#include <sstream>

#include <gmock/gmock.h>

#include "apps/driver/Playtest.h"
#include "engine/scene/Scenes.h"
#include "game/core/data/GameData.h"
#include "game/versus/Game_Services.h"
#include "tests/online/rig/Server.h"

namespace tolvane {
namespace {

using testing::ElementsAre;

/// Runs the whole game, from its boot, against a server in another process.
class RealServerTest : public testing::Test {
protected:
    static constexpr online::UserId kOffline = 0;
    static constexpr int kThisDevice = 1;
    static constexpr int kAnotherDevice = 2;

    static Game_Services& Services() { return *GameData::init->gameServices; }

    /// One run of the game, which does `inMenu` once it has had time to log in. Answers the account it had.
    online::UserId Launch(
        std::string_view profile, int device = kThisDevice,
        const std::function<void(Playtest&)>& inMenu = [](Playtest&) {}) {
        // A playtest's device takes its identity from the seed.
        const PlaytestOptions options{
            .session = {.profile = folder.Path() / profile, .server = server.Address()}, .seed = device};
        online::UserId account = kOffline;
        std::ostringstream out;
        const bool ok = Playtest(options, out).Run([&](Playtest& playtest) {
            playtest.WaitUntil("the menu", [] { return Scenes::ActiveName() == "Menu"; });
            playtest.Wait(2s);
            account = Services().connected ? Services().playerUser->id : kOffline;
            inMenu(playtest);
        });
        EXPECT_TRUE(ok) << out.str();
        return account;
    }

    TemporaryFolder folder;
    online::rig::Server server{"sqlite://" + (folder.Path() / "server.db").string()};
};

TEST_F(RealServerTest, ASecondRunAndAReinstallFindTheAccountAsItWasLeft) {
    server.Start();
    const online::UserId account = Launch("first", kThisDevice, [](Playtest& playtest) {
        NetworkData data;
        data.eI = {4, 6};
        bool stored = false;
        Services().UpdatePlayerData(
            &Services(), [&](bool success) { stored = success; }, data);
        playtest.WaitUntil("the upload", [&] { return stored; });
    });
    ASSERT_NE(account, kOffline);
    EXPECT_EQ(Launch("first"), account);

    const auto expectUpload = [](Playtest&) {
        ASSERT_TRUE(Services().playerUser);
        EXPECT_THAT(Services().playerUser->playerData().eI, ElementsAre(4, 6));
    };
    EXPECT_EQ(Launch("reinstalled", kThisDevice, expectUpload), account);
    EXPECT_THAT(Launch("a friend's", kAnotherDevice), testing::Not(testing::AnyOf(kOffline, account)));
}

TEST_F(RealServerTest, WithTheServerDownTheGamePlaysOfflineAndLogsInOnceItIsUp) {
    const online::UserId atBoot = Launch("first", kThisDevice, [this](Playtest& playtest) {
        playtest.LeaveAndReturn();
        server.Start();
        playtest.WaitUntil(
            "the login", [] { return Services().connected; }, 60s);
    });
    EXPECT_EQ(atBoot, kOffline);
}

}  // namespace
}  // namespace tolvane
