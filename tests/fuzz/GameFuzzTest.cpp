// The whole game, played for a moment on values that parse but make no sense.

#include <mutex>

#include "apps/driver/monkey/Paws.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/player/Player.h"
#include "game/versus/Game_Services.h"
#include "game/versus/OnlineLink.h"
#include "tests/fuzz/Fuzzer.h"
#include "tests/fuzz/LyingServer.h"
#include "tests/fuzz/ServiceRig.h"
#include "tests/game/support/WindowTest.h"

namespace tolvane {
namespace {

// Plays the real scenes as a player who has a level, money, gold and items from the start, so that
// shop, inventory and battles have something to work on. The tests below swap in spoiled data,
// enter a scene, press and fidget, and then expect that no faults were noted.
class GameFuzzTest : public WindowTest {
protected:
    GameFuzzTest() {
        // Twenty frames to a second of play.
        frameTime = 0.05f;
        Record().playerLevel = 9;
        Record().playerPoints = 3;
        Record().playerMoney = 5000;
        Record().playerGold = 500;
        Record().currentLevel = 4;
        Record().equiedItems[1] = {8, 1.0f, 1};
        Record().myItems = {{1, 0.5f, 1}, {2, 1.0f, 1}, {24, 1.0f, 1}};
    }

    static Game_Services& Gateway() { return *Data().gameServices; }

    void Fidget(Seconds duration) {
        constexpr std::array<std::string_view, 5> kSpared{"Play", "Hard", "SearchButton", "PauseHome",
                                                          "PauseLeave"};
        // The end is looked at only between bursts of four frames, so the last burst may run a
        // little past it.
        for (const double end = Clock::RealNow() + duration.count(); Clock::RealNow() < end;) {
            paws.Fidget(kSpared);
            for (int frame = 0; frame < 4; ++frame) {
                Step();
                paws.Update();
            }
        }
        paws.LetGo();
    }

    /// Taps those of the buttons that are there, in turn.
    void Press(std::initializer_list<std::string_view> names) {
        for (const std::string_view name : names) {
            // The controls are looked up afresh for each name, as the press before may have opened
            // or closed a window. A name that is not there is passed over without a failure, since
            // spoiled data may well hide a button.
            for (const Sight& control : ControlsInReach()) {
                if (control.entity && control.entity->name == name) {
                    Tap(control.position);
                    Run(1.1s);
                    // The list dates from before the tap and may no longer hold true, so it is
                    // left at once.
                    break;
                }
            }
        }
    }

    /// Lets a load that is under way, or about to be, run its course first.
    void Enter(std::string_view scene) {
        EXPECT_TRUE(RunUntil([] { return !Scenes::IsLoading(); }));
        scene == "Menu" ? EnterMenu() : Scenes::LoadNow(scene);
    }

    void Fight() {
        Run(1s);
        // The key is not released here, so it stays down through the fidgeting as well.
        Input::PushKey(Key::Up, true);
        Run(5s);
        Fidget(5s);
    }

    Paws paws{1};
};

TEST_F(GameFuzzTest, AnyStoredRecordCanBePlayed) {
    // Without the long lists of zeros, which would take most of the changes.
    Node brief = WriteValue(Record());
    brief.Set("rRews", WriteValue(List<int>{1, 0}));
    brief.Set("levels", WriteValue(List<int>{}));
    const std::string record = WriteJson(brief);
    for (Fuzzer fuzzer(3); fuzzer.Next();) {
        // Every round starts from the good record, so changes do not pile up from one round to the
        // next.
        const std::string text = fuzzer.MutateNumbers(record, 60);
        const std::string settings = fuzzer.MutateNumbers(ToJson(SettingsData{}), 3);
        SCOPED_TRACE(text + settings);
        Platform::Prefs().SetString("pData", text);
        Platform::Prefs().SetString("settingsData", settings);
        // The new values are loaded in another scene, before Menu is entered, so that the menu
        // starts on them.
        Enter("Showcase");
        Data().LoadSettings();
        Data().LoadPlayerData();
        Enter("Menu");
        Press({"MapTab", "DailyButton", "Close"});
        for (const std::string_view tab :
             {"ShopTab", "InventoryTab", "MissionsTab", "SettingsTab", "BaseTab"}) {
            Press({"Close", tab});
            Fidget(2s);
        }
        // Drawn from the fuzzer's own stream, so the same seed also plays the same level.
        Enter(fuzzer.random.Range(0, 2) == 0 ? "Level1" : "Level2");
        Fight();
        EXPECT_EQ(TakeFaults(), 0);
    }
}

TEST_F(GameFuzzTest, AnyBaseCanBeFought) {
    NetworkData good{{0, 8, 2, 24, -1, -1, -1}, {1, 2, 3, 4, 5}};
    for (const int id : {1, 2, 3, 31, 32, 61, 62}) {
        // Spreads the buildings by the digits of their ids, so no two share a place: 32 stands at
        // x 2 and z 3, 61 at x 1 and z 6.
        good.pB.emplace_back(id, Vec3{static_cast<float>(id % 10), 0.5f, static_cast<float>(id / 10)}, kZero);
    }
    GoOnline();
    for (Fuzzer fuzzer(5); fuzzer.Next();) {
        const std::string text = fuzzer.MutateNumbers(ToJson(good), 20);
        SCOPED_TRACE(text);
        // The player's own side is set back to the good base each round; just the enemy's is
        // spoiled.
        Gateway().playerData = good;
        Gateway().enemyData = NetworkData::Parse(text);
        Gateway().enemyrUser = std::make_shared<TolvaneUser>();
        Enter("PvP");
        Fight();
        EXPECT_EQ(TakeFaults(), 0);
    }
}

TEST_F(GameFuzzTest, AnyAnswerOfAServerCanBeLivedWith) {
    // The server's callback uses the fuzzer, the mutex and the lies by reference. They are
    // declared before the server so that they outlive it, as locals are destroyed in reverse
    // order.
    Fuzzer fuzzer(3);
    std::mutex mutex;
    std::string lies;
    ServiceRig backend(ContentFolder());
    const LyingServer server(backend.service, [&](std::string body) {
        const std::scoped_lock lock(mutex);
        // 0 damages the answer in any way, 1 and 2 change numbers only, and the rest pass as they
        // are, so that some rounds get as far as a battle.
        const int kind = fuzzer.random.Range(0, 6);
        if (kind <= 2) {
            body = kind == 0 ? fuzzer.Mutate(body) : fuzzer.MutateNumbers(body, 8);
            lies += body.substr(0, 2000) + '\n';
        }
        return body;
    });
    Runtime::Provide<OnlineLink>(server.address);
    const auto next = [&] {
        const std::scoped_lock lock(mutex);
        // Judges the round just played, and the setting up on the first call. It has to come
        // before Next, which ends the loop once a check has failed.
        EXPECT_EQ(TakeFaults(), 0) << lies;
        lies.clear();
        return fuzzer.Next();
    };
    int battles = 0;
    while (next()) {
        Gateway().connected = false;
        Gateway().lastPlayersFight.clear();
        Enter("Menu");
        Press(
            {"SettingsTab", "TermsButton", "Close", "MapTab", "DailyButton", "Close", "RankButton", "Close"});
        Press(
            {"BaseTab", "LeaderboardButton", "NextPage", "Close", "HistoryButton", "Close", "SearchButton"});
        // Spoiled answers may keep a battle from starting, and that is no failure. Once one has
        // started, though, leaving it must lead back to the menu.
        if (RunUntil([] { return GameLogic::init && GameLogic::init->player; }, 15s)) {
            ++battles;
            Run(3s);
            Press({"Pause", "PauseLeave"});
            EXPECT_TRUE(RunUntil([] { return Scenes::ActiveIndex() == GameData::kMenuScene; }));
        }
    }
    // Shows how many rounds got that far, since the test would also pass with none.
    std::cout << battles << " of them came to a battle\n";
}

}  // namespace
}  // namespace tolvane
