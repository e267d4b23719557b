/*
 * Plays whole battles through the screen, with bots that run and fight and taps on the widgets a
 * player would use. PlayIn starts a scene and runs a script in it, and the script waits for texts
 * or states before it goes on. One test follows the revives until the purse is too small, the
 * other holds out the evacuation and looks into the pause menu on the way. Fighter and Shows read
 * the running game, so they are of use only inside such a script.
 */
#include <sstream>

#include <gmock/gmock.h>

#include "apps/driver/bot/LevelBot.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
#include "game/core/player/Player.h"
#include "game/ui/battle/GUITimer.h"
#include "game/ui/battle/results/LevelFailedGUI.h"
#include "game/world/zones/EnemyZone.h"

namespace tolvane {
namespace {

constexpr double kLongestSurvival = 300.0;  ///< Seconds.
constexpr float kZigzag = 8.0f;

// The run's own output is shown if it fails, since an error inside the script ends up there.
void PlayIn(std::string scene, const std::function<void(Playtest&)>& play) {
    std::ostringstream out;
    EXPECT_TRUE(Playtest({.scene = std::move(scene)}, out).Run(play)) << out.str();
}

Player& Fighter() {
    return *GameLogic::init->player;
}

// A part of a text is enough, so a running number can be caught by its first digits.
bool Shows(std::string_view part) {
    return std::ranges::any_of(Playtest::Texts(), [part](const SeenText& seen) {
        return seen.text.find(part) != std::string::npos;
    });
}

/// Keeps running about in front of the first soldiers, and so throws nothing, until the revive is on offer.
void RunIntoFire(Playtest& game) {
    FightingBot bot(game, PlayStyle::Careless);
    const Vec3 enemy = GameLogic::init->myZones.front()->transform->Position();
    const double start = Clock::RealNow();
    while (Fighter().IsAlive()) {
        const double time = Clock::RealNow() - start;
        // A fighter whom nobody hits would keep the loop going for good, so the run is given up
        // with an error after this time.
        if (time > kLongestSurvival) {
            throw std::runtime_error("nobody shoots him");
        }
        // The side changes every second: 8 to the right of the first zone in even seconds, 8 to
        // the left in odd ones.
        bot.Run(enemy + kRight * (static_cast<int>(time) % 2 == 0 ? kZigzag : -kZigzag));
    }
    bot.LetGo();
    game.WaitUntil("the count-down", [] { return Shows("2.5"); });
}

void BuyRevive(Playtest& game) {
    game.TapWidget("Revive");
    game.WaitUntil("him to stand", [] { return Fighter().IsAlive(); });
    EXPECT_FALSE(World::Find<LevelFailedGUI>());
    EXPECT_EQ(Fighter().hp, Fighter().maxHp);
}

TEST(TurnsOfABattleTest, AFallenFighterPaysMoneyThenGoldAndWithNothingLeftStartsAgain) {
    PlayIn("Level2", [](Playtest& game) {
        PlayerData& record = GameData::init->playerData;
        record.playerMoney = 230;
        record.playerGold = 30;
        const auto purse = [&record] { return std::pair(record.playerMoney, record.playerGold); };
        game.Wait(1s);
        const Vec3 start = Fighter().transform->Position();

        RunIntoFire(game);
        BuyRevive(game);
        // The first revive costs 200 of the 230 money. The 30 left do not pay for the second,
        // which takes 11 of the 30 gold instead.
        EXPECT_EQ(purse(), std::pair(30, 30));
        RunIntoFire(game);
        BuyRevive(game);
        EXPECT_EQ(purse(), std::pair(30, 19));

        RunIntoFire(game);
        // Neither 30 money nor 19 gold is enough for a third, so the tap must leave him dead and
        // the purse as it was.
        game.TapWidget("Revive");
        game.Wait(4s);
        EXPECT_FALSE(Fighter().IsAlive());
        // The old battle is held by reference to tell it from the new one: the wait ends when the
        // old one is gone and another has taken its place.
        const Ref<GameLogic> lost = GameLogic::init;
        game.TapWidget("Restart");
        game.WaitUntil("the level to start again", [lost] { return !lost && GameLogic::init; });
        game.Wait(1s);
        // Starting again gives nothing back and resets the number of revives.
        EXPECT_EQ(purse(), std::pair(30, 19));
        EXPECT_EQ(Fighter().ressurectCount, 0);
        EXPECT_LT(Distance(Fighter().transform->Position(), start), 0.1f);
    });
}

TEST(TurnsOfABattleTest, TheEvacuationIsHeldOutAndTheSkillsTakenOnTheWayShowInThePause) {
    PlayIn("Level4", [](Playtest& game) {
        GameData::init->playerData.playerMoney = 1000;
        GameData::init->playerData.playerGold = 1000;
        bool paused = false;
        bool countedDown = false;
        LevelBot bot(game);
        bot.watch = [&] {
            if (!World::Find<GUITimer>() || !Fighter().IsAlive()) {
                return;
            }
            // This comes before the early return, so the count-down is still looked for after the
            // pause has been checked.
            countedDown = countedDown || Shows("00:02");
            // The flag is set before the tap and the wait, so the menu is opened only once even if
            // the watch is called again meanwhile.
            if (std::exchange(paused, true)) {
                return;
            }
            game.TapWidget("Pause");
            game.Wait(5s);
            EXPECT_FALSE(Fighter().mySkills.empty());
            for (const SkillSO* skill : Fighter().mySkills) {
                EXPECT_TRUE(Shows(Localize(EnumName(skill->myType)))) << ToText(skill->myType);
            }
            game.TapWidget("Resume");
        };
        EXPECT_TRUE(bot.Play().won);
        // Without this the test would pass even if the timer had not been seen and the checks in
        // the watch had not run.
        EXPECT_TRUE(paused && countedDown);
    });
}

}  // namespace
}  // namespace tolvane
