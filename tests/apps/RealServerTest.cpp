/*
 * Plays the game against a real server process and checks what survives restarts, outages and
 * fights between two players. Launch is one run of the game: it boots, waits for the menu, notes
 * the account and hands over to the steps of the test. Profiles are folders and devices are seeds,
 * so a test can bring back the same player, or the same device with an empty profile. The server
 * keeps its database in the fixture's folder, where it outlasts each run of the game and each
 * restart of the server.
 */
#include <sstream>

#include <gmock/gmock.h>

#include "apps/driver/Playtest.h"
#include "apps/driver/bot/VersusBot.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scenes.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
#include "game/ui/menu/BotMenuUI.h"
#include "game/ui/menu/map/TutorialStart.h"
#include "game/versus/Game_Services.h"
#include "game/versus/base/BaseWindow.h"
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
        // A playtest's device takes its identity from the seed. TOLVANE_SHOTS names a folder for pictures.
        const char* shots = std::getenv("TOLVANE_SHOTS");
        const PlaytestOptions options{
            .session = {.profile = folder.Path() / profile, .server = server.Address()},
            .seed = device,
            .shots = shots ? std::filesystem::path(shots) / profile : std::filesystem::path()};
        online::UserId account = kOffline;
        std::ostringstream out;
        const bool ok = Playtest(options, out).Run([&](Playtest& playtest) {
            playtest.WaitUntil("the menu", [] { return Scenes::ActiveName() == "Menu"; });
            // The account is read once, after these two seconds. A login that comes later, even
            // during inMenu, still makes Launch answer kOffline.
            playtest.Wait(2s);
            account = Services().connected ? Services().playerUser->id : kOffline;
            inMenu(playtest);
        });
        EXPECT_TRUE(ok) << out.str();
        return account;
    }

    /// A player who has come far enough in the campaign for the base to be open.
    void OpenTheBase(std::string_view profile) const {
        PlayerData record{.playerLevel = BaseWindow::kOpeningLevel, .playerMoney = 5000, .playerGold = 100};
        record.currentLevel = 4;
        std::filesystem::create_directories(folder.Path() / profile);
        Preferences prefs(folder.Path() / profile);
        prefs.SetInt(TutorialStart::kDoneKey, 1);
        prefs.SetString("pData", ToJson(record));
    }

    /// The local player's record as the menu shows it: rating, then each fight's opponent and score.
    static std::vector<std::string> Standing() {
        const std::shared_ptr<TolvaneUser> player = Game_Services::LocalUser();
        std::vector<std::string> standing{ToText(player->rating())};
        for (const Game_Services::Fight& fight : player->fightsHistory().fights) {
            standing.push_back(Concat(fight.playerName, " ", fight.score));
        }
        return standing;
    }

    /// Opens the leaderboard from the base and waits for these rows, the player's own first: each a name and
    /// a rating, top to bottom.
    static void ExpectLeaderboard(Playtest& playtest,
                                  const std::vector<std::pair<std::string, std::string>>& rows) {
        MenuBot(playtest).OpenTab(BotMenuUI::kBaseTab);
        playtest.TapWidget("LeaderboardButton");
        const auto shown = [&] {
            const List<SeenText> texts = Playtest::Texts();
            // Finds the topmost text that reads exactly like this and lies below the given height;
            // y grows upwards. Nothing is answered if there is none.
            const auto rowOf = [&](const std::string& text, float below) -> std::optional<float> {
                std::optional<float> highest;
                for (const SeenText& seen : texts) {
                    if (seen.text == text && seen.position.y < below &&
                        (!highest || seen.position.y > *highest)) {
                        highest = seen.position.y;
                    }
                }
                return highest;
            };
            float below = kInfinity;
            for (const auto& [name, rating] : rows) {
                const std::optional<float> nameAt = rowOf(name, below);
                const std::optional<float> ratingAt = rowOf(rating, below);
                // A name and a rating belong to one row if they are at most 45 units apart in
                // height. A mismatch ends only this poll, and the wait asks again.
                if (!nameAt || !ratingAt || std::abs(*nameAt - *ratingAt) > kRowHeight / 2) {
                    return false;
                }
                // The next row is sought from half a row further down. With a name at 500, that is
                // anything under 455, so two equal rows, such as the player's own at the top and
                // in the list, cannot both be matched by one text.
                below = *nameAt - kRowHeight / 2;
            }
            return true;
        };
        playtest.WaitUntil("the leaderboard", shown);
        playtest.ShotOfScreen("leaderboard");
    }

    static constexpr float kRowHeight = 90.0f;

    TemporaryFolder folder;
    // Declared after the folder because the database path is made from it; the reverse order of
    // destruction also ends the server before its folder goes.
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
        // The callback writes to a local of these steps, so they must not end before it has come.
        // It also shows that the upload went through.
        playtest.WaitUntil("the upload", [&] { return stored; });
    });
    ASSERT_NE(account, kOffline);
    EXPECT_EQ(Launch("first"), account);

    const auto expectUpload = [](Playtest&) {
        ASSERT_TRUE(Services().playerUser);
        EXPECT_THAT(Services().playerUser->playerData().eI, ElementsAre(4, 6));
    };
    // The profile folder is new and empty, so only the seed can lead back to the account, and the
    // numbers can only come from the server.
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
    // Launch noted the account before the server was started, so this holds although the login
    // came later in the same run.
    EXPECT_EQ(atBoot, kOffline);
}

TEST_F(RealServerTest, TheServerVanishingAtAnyStepLeavesTheGamePlayableAndItConnectsAgain) {
    enum class Step { Login, Upload, Search, Result };
    for (const Step step : {Step::Login, Step::Upload, Step::Search, Step::Result}) {
        const std::string profile = Concat("vanishing at step ", static_cast<int>(step));
        SCOPED_TRACE(profile);
        OpenTheBase(profile);
        server.Start({"--practice-bases"});
        const PlaytestOptions options{
            .session = {.profile = folder.Path() / profile, .server = server.Address()}};
        std::ostringstream out;
        const bool ok = Playtest(options, out).Run([&](Playtest& playtest) {
            if (step == Step::Login) {
                // Subscribed before the wait for the menu, so that the server dies as the menu
                // loads, ahead of the login.
                Scenes::Loaded().Subscribe(GameData::init.Get(), [this] {
                    if (Scenes::ActiveName() == "Menu") {
                        server.Kill();
                    }
                });
            }
            playtest.WaitUntil("the menu", [] { return Scenes::ActiveName() == "Menu"; });
            playtest.Wait(2s);
            MenuBot menu(playtest);
            VersusBot versus(playtest);
            if (step != Step::Login) {
                ASSERT_TRUE(Services().connected);
                versus.BuildBase();
            }
            const Ref<BaseWindow> editor = World::Find<BaseWindow>();
            switch (step) {
                case Step::Login: EXPECT_FALSE(Services().connected); break;
                case Step::Upload:
                    // Leaving the base tab is what sends the layout, so the server has to be gone
                    // before the tab changes.
                    server.Kill();
                    menu.OpenTab(BotMenuUI::kMapTab);
                    playtest.Wait(12s);
                    EXPECT_TRUE(editor->modified) << "the layout that could not be sent is kept to send";
                    break;
                case Step::Search:
                    menu.OpenTab(BotMenuUI::kMapTab);
                    // The layout must be through first; otherwise the outage would hit the upload
                    // as well as the search.
                    playtest.WaitUntil("the upload", [editor] { return !editor->modified; });
                    server.Kill();
                    menu.OpenTab(BotMenuUI::kBaseTab);
                    playtest.TapWidget("SearchButton");
                    playtest.Wait(15s);
                    EXPECT_EQ(Scenes::ActiveName(), "Menu");
                    break;
                case Step::Result:
                    menu.OpenTab(BotMenuUI::kBaseTab);
                    playtest.TapWidget("SearchButton");
                    // The scene's name alone is not enough: the battle's logic has to exist before
                    // the three seconds of fighting count.
                    playtest.WaitUntil(
                        "the battle", [] { return Scenes::ActiveName() == "PvP" && GameLogic::init; }, 60s);
                    playtest.Wait(3s);
                    server.Kill();
                    playtest.TapWidget("Pause");
                    playtest.TapWidget("PauseLeave");
                    playtest.WaitUntil(
                        "the menu again", [] { return Scenes::ActiveName() == "Menu"; }, 60s);
                    menu.Await();
                    break;
            }
            // Still playable: every tab opens.
            for (const int tab : {BotMenuUI::kInventoryTab, BotMenuUI::kMissionsTab, BotMenuUI::kMapTab}) {
                menu.OpenTab(tab);
            }
            // The running game got its address at launch, so the server must come back at the same
            // one for the login to succeed.
            server.Start({"--practice-bases"});
            playtest.WaitUntil(
                "the login", [] { return Services().connected; }, 60s);
            if (step == Step::Upload) {
                // The layout was kept as modified; opening the base and leaving it again gives it
                // another chance to be sent.
                menu.OpenTab(BotMenuUI::kBaseTab);
                menu.OpenTab(BotMenuUI::kMapTab);
                playtest.WaitUntil("the upload", [editor] { return !editor->modified; });
            }
        });
        EXPECT_TRUE(ok) << out.str();
        server.Stop();
    }
}

TEST_F(RealServerTest, TwoPlayersFightEachOthersBasesAndBothSeeTheirRatingsHistoriesAndTheLeaderboardChange) {
    server.Start();
    OpenTheBase("ann");
    OpenTheBase("bob");
    std::string ann;
    std::string bob;
    const auto buildBase = [&](std::string& name) {
        // Captures the caller's string by reference: the name is known only once the player has
        // logged in, and the later expectations read it from there.
        return [&name](Playtest& playtest) {
            name = Game_Services::LocalUser()->DisplayName();
            VersusBot(playtest).BuildBase();
            const Ref<BaseWindow> editor = World::Find<BaseWindow>();
            MenuBot(playtest).OpenTab(BotMenuUI::kMapTab);
            playtest.WaitUntil("the upload", [editor] { return !editor->modified; });
        };
    };
    // This player goes first, so that the other has an uploaded base to attack.
    Launch("ann", kThisDevice, buildBase(ann));

    // Each walks into the other's fire, so that every result is known beforehand.
    const auto loseOnce = [](Playtest& playtest) { EXPECT_FALSE(VersusBot(playtest).PlayMatch(false).won); };
    Launch("bob", kAnotherDevice, [&](Playtest& playtest) {
        buildBase(bob)(playtest);
        EXPECT_THAT(Standing(), ElementsAre("0"));
        loseOnce(playtest);
        // A loss at 0 leaves the rating at 0, and the history tells what it would have cost.
        EXPECT_THAT(Standing(), ElementsAre("0", ann + " -16"));
    });
    Launch("ann", kThisDevice, [&](Playtest& playtest) {
        // She was not playing when this fight took place: her base won it, and the 16 points were
        // waiting for her at the next login.
        EXPECT_THAT(Standing(), ElementsAre("16", bob + " 16"));
        playtest.WaitUntil("the rating to be posted", [] { return !Services().dirtyRank; });
        // The first pair is the player's own row at the top, the second her place in the list. The
        // other player is still at 0, has posted nothing and so is not expected.
        ExpectLeaderboard(playtest, {{"You", "16"}, {"You", "16"}});
        playtest.TapWidget("Close");
        loseOnce(playtest);
        // From 16, a loss of 17 would give -1, so the rating stops at 0 while the history keeps
        // the full -17, newest fight first.
        EXPECT_THAT(Standing(), ElementsAre("0", bob + " -17", bob + " 16"));
    });
    Launch("bob", kAnotherDevice, [&](Playtest& playtest) {
        EXPECT_THAT(Standing(), ElementsAre("17", ann + " 17", ann + " -16"));
        // A rating of 0 is never posted, so hers stands at the 16 that she posted before her loss.
        playtest.WaitUntil("the rating to be posted", [] { return !Services().dirtyRank; });
        ExpectLeaderboard(playtest, {{"You", "17"}, {"You", "17"}, {ann, "16"}});
        playtest.TapWidget("Close");
        playtest.Wait(1s);
        playtest.TapWidget("HistoryButton");
        playtest.WaitUntil("the history",
                           [&] { return Playtest::FindLabel("+17") && Playtest::FindLabel("-16"); });
        playtest.ShotOfScreen("history");
    });
    Launch("ann", kThisDevice, [&](Playtest& playtest) {
        EXPECT_THAT(Standing(), ElementsAre("0", bob + " -17", bob + " 16"));
        // Her own rating is 0 by now, but the board goes by what was posted. After the top row,
        // the search has to find the other player's 17 and then her 16 beneath it, so the order is
        // checked as well.
        ExpectLeaderboard(playtest, {{"You", "16"}, {bob, "17"}, {"You", "16"}});
    });
}

}  // namespace
}  // namespace tolvane
