#include <sstream>

#include <gmock/gmock.h>

#include "apps/driver/bot/LevelBot.h"
#include "engine/widgets/Interface.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/battle/PathCreator.h"
#include "game/core/data/GameData.h"
#include "game/ui/battle/GUI.h"
#include "game/ui/battle/tutorial/Tutorial.h"
#include "game/world/zones/EnemyZone.h"

namespace tolvane {
namespace {

using Stage = Tutorial::Stage;

class FirstLevelTest : public testing::Test {
protected:
    static GameLogic& Hub() { return *GameLogic::init; }

    /// Notes what the tutorial says in each stage, how near its guide line comes to the stage's goal, and
    /// whether its dialog is drawn over the battle's windows.
    void WatchTutorial() {
        if (!Tutorial::inst) {
            return;
        }
        const Stage stage = Tutorial::inst->CurrentStage();
        // The joystick's touch area lies over the dialog, and takes the taps that pass through it.
        for (const engine::VisibleText& seen : engine::Interface::VisibleTexts()) {
            said[stage] += seen.text;
        }
        bool windowsDrawn = false;
        engine::Interface::Current().ForEachCanvas([&](engine::Canvas& canvas) {
            windowsDrawn |= canvas.entity == GUI::inst->entity;
            if (canvas.entity == Tutorial::inst->entity) {
                overWindows[stage] = windowsDrawn;
            }
        });
        const auto& line = Hub().pathCreator->stepsLine->Points();
        if (const Ref<Transform> goal = Tutorial::inst->Goal(); goal && !line.empty()) {
            float& miss = lineMiss.try_emplace(stage, kInfinity).first->second;
            miss = std::min(miss, Distance(line.back(), goal->Position()));
        }
    }

    std::ostringstream out;
    Playtest game{{.scene = "Level1"}, out};
    std::map<Stage, std::string> said;
    std::map<Stage, float> lineMiss;
    std::map<Stage, bool> overWindows;
};

TEST_F(FirstLevelTest, ANewPlayerIsLedThroughTheTutorialAndOnToTheHelicopter) {
    const bool ok = game.Run([&](Playtest&) {
        LevelBot bot(game);
        bot.watch = [this] { WatchTutorial(); };
        EXPECT_TRUE(bot.Play().won);
        EXPECT_FALSE(Tutorial::inst);
        EXPECT_EQ(GameData::init->playerData.currentLevel, GameData::kFirstBattleScene);
        EXPECT_NE(GameData::init->playerData.CheckItem(1), nullptr);
    });
    EXPECT_TRUE(ok) << out.str();

    const std::pair<Stage, std::string> dialogs[] = {
        {Stage::Walk, "Welcome"},
        {Stage::TakeSkillBox, "Stand in the ring"},
        {Stage::ChooseSkill, "Pick a skill"},
        {Stage::TakeCover, "sandbags"},
        {Stage::KillSoldier, "Stand still"},
        {Stage::FreeCaptives, "captives"},
        {Stage::ClearSoldiers, "patrol"},
        {Stage::BlowUpObstacle, "barricade"},
        {Stage::Farewell, "Training is over"},
    };
    for (const auto& [stage, words] : dialogs) {
        EXPECT_THAT(said[stage], testing::HasSubstr(words));
    }
    EXPECT_THAT(lineMiss, testing::AllOf(testing::SizeIs(6),
                                         testing::Each(testing::Pair(testing::_, testing::Lt(2.5f)))));
    // It has to be read over the skill choice, and must not hide the pause or the defeat window.
    for (const auto& [stage, over] : overWindows) {
        EXPECT_EQ(over, stage == Stage::ChooseSkill) << static_cast<int>(stage);
    }
    EXPECT_THAT(overWindows, testing::SizeIs(9));
}

TEST_F(FirstLevelTest, AHardRunHasNoTutorial) {
    game.Start();
    GameData::init->settings->hardMode = true;
    game.Wait(1s);
    EXPECT_TRUE(Hub().myZones[0]->activated);
    EXPECT_FALSE(Tutorial::inst);
}

TEST_F(FirstLevelTest, ATrainingZoneInALevelWithoutTheTutorialsGoalsIsAContentError) {
    game.Start();
    Content::AddFile("scenes/Bare.yaml", "{ template: level/zone, with: { kind: trening } }");
    EXPECT_THAT(Content::Check(),
                testing::ElementsAre(testing::HasSubstr("Bare.yaml:1: a level with a training")));
}

}  // namespace
}  // namespace tolvane
