/*
 * Checks the tutorial in two ways. The first fixture plays the real first level with a bot, and
 * notes each frame what the tutorial shows in its current stage, for checks after the run. The
 * second builds a small training ground and passes the stages by hand, by setting the states that
 * the tutorial waits for. Both read the tutorial through Tutorial::inst, which is null before it
 * appears and after it ends.
 */
#include <sstream>

#include <gmock/gmock.h>

#include "apps/driver/bot/LevelBot.h"
#include "engine/widgets/Interface.h"
#include "game/core/battle/Defensive.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/battle/PathCreator.h"
#include "game/core/data/GameData.h"
#include "game/ui/battle/GUI.h"
#include "game/ui/battle/SkillBox.h"
#include "game/ui/battle/tutorial/Tutorial.h"
#include "game/world/allies/NPC.h"
#include "game/world/enemies/EnemySoldier.h"
#include "game/world/zones/EnemyZone.h"
#include "tests/game/support/BattleTest.h"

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
            // Collects whatever text is visible, not just the dialog's, so the checks look for a
            // phrase inside it.
            said[stage] += seen.text;
        }
        bool windowsDrawn = false;
        engine::Interface::Current().ForEachCanvas([&](engine::Canvas& canvas) {
            // Canvases are visited in drawing order, so the flag is already set when the
            // tutorial's canvas comes after the battle's. A later call in the same stage
            // overwrites the answer.
            windowsDrawn |= canvas.entity == GUI::inst->entity;
            if (canvas.entity == Tutorial::inst->entity) {
                overWindows[stage] = windowsDrawn;
            }
        });
        const auto& line = Hub().pathCreator->stepsLine->Points();
        // A stage without a goal gets no entry in lineMiss, which is why the test expects fewer
        // entries there than there are stages.
        if (const Ref<Transform> goal = Tutorial::inst->Goal(); goal && !line.empty()) {
            // Infinity is inserted on the first sight of a stage and later calls keep the smaller
            // value: distances of 4, 1.8 and 3 leave 1.8.
            float& miss = lineMiss.try_emplace(stage, kInfinity).first->second;
            miss = std::min(miss, Distance(line.back(), goal->Position()));
        }
    }

    // Declared before the game, which is given this stream and so has to be destroyed first.
    std::ostringstream out;
    Playtest game{{.scene = "Level1"}, out};
    std::map<Stage, std::string> said;
    std::map<Stage, float> lineMiss;
    std::map<Stage, bool> overWindows;
};

TEST_F(FirstLevelTest, ANewPlayerIsLedThroughTheTutorialAndOnToTheHelicopter) {
    const bool ok = game.Run([&](Playtest&) {
        LevelBot bot(game);
        // Set before Play, since the notes are gathered while the bot is playing.
        bot.watch = [this] { WatchTutorial(); };
        EXPECT_TRUE(bot.Play().won);
        EXPECT_FALSE(Tutorial::inst);
        EXPECT_EQ(GameData::init->playerData.currentLevel, GameData::kFirstBattleScene);
        EXPECT_NE(GameData::init->playerData.CheckItem(1), nullptr);

        // Nothing remembers that the training was done, so it comes again with the next normal run.
        EXPECT_FALSE(Platform::Prefs().Has("TutGame"));
        // Still inside the run, as the wait below needs the game to go on.
        GUI::LoadLevel(GameData::kFirstBattleScene);
        game.WaitUntil("the training again", [] { return static_cast<bool>(Tutorial::inst); });
    });
    // On failure the log that the game wrote is printed with the result.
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
        // A stage that was never reached yields an empty string here, so it fails the check too.
        EXPECT_THAT(said[stage], testing::HasSubstr(words));
    }
    // Six of the nine stages have a goal to lead to, and each line has to end within 2.5 of it at
    // least once.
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
    // Set after the start but before any time passes, so that the choice is made before the
    // tutorial could appear.
    GameData::init->settings->hardMode = true;
    game.Wait(1s);
    // The zone being active shows that the battle is under way, so the tutorial is not just late.
    EXPECT_TRUE(Hub().myZones[0]->activated);
    EXPECT_FALSE(Tutorial::inst);
}

TEST_F(FirstLevelTest, ATrainingZoneInALevelWithoutTheTutorialsGoalsIsAContentError) {
    game.Start();
    // The level has a training zone and nothing else, so the skill box, cover, captives and
    // barricade are missing.
    Content::AddFile("scenes/Bare.yaml", "{ template: level/zone, with: { kind: trening } }");
    EXPECT_THAT(Content::Check(),
                testing::ElementsAre(testing::HasSubstr("Bare.yaml:1: a level with a training")));
}

/// A training ground with one of each of the tutorial's goals, whose stages are passed by hand.
class TrainingGroundTest : public BattleTest {
protected:
    void SetUp() override {
        StartBattle(R"([
            { template: level/skill_box, position: [3, 0, 8] },
            { template: covers/sandbags, name: Cover, position: [-2, 0, 12] },
            { template: level/captives, position: [-6, 0, 20] },
            { template: level/barricade, position: [0, 0, 45], components: { ColliderLR: {} } },
            { template: level/zone, name: Range, position: [0, 0, 10], with: { kind: trening, length: 40 },
              children: [{ template: enemies/rifleman, name: Near, position: [0, 0, 12] },
                         { template: enemies/rifleman, name: Far, position: [5, 0, 28] }] }])",
                    "{ myZones: [Range] }");
        HoldFire();
        // The soldiers may shoot at him while the stages are passed by hand, and his death would
        // end the battle.
        Fighter().hp = Fighter().maxHp = 1e6f;
    }

    // Waits up to 5 s. The tutorial may not exist yet on the first call, so the pointer is tested
    // before the stage.
    [[nodiscard]] bool Reaches(Stage stage) {
        return RunUntil([stage] { return Tutorial::inst && Tutorial::inst->CurrentStage() == stage; }, 5s);
    }

    static void Kill(std::string_view soldier) {
        const Ref<EnemySoldier> enemy = Find<EnemySoldier>(soldier);
        // The surplus of 10000 makes one hit enough.
        enemy->GetDmg(enemy->hp + 1e4f, enemy->transform->Position());
    }
};

TEST_F(TrainingGroundTest, WithOneSoldierLeftInThePatrolTheLineLeadsToHim) {
    ASSERT_TRUE(Reaches(Stage::Walk));
    MoveFighter({0, 0, -6});
    ASSERT_TRUE(Reaches(Stage::TakeSkillBox));
    // Sets the state directly, as if he had stood in the ring. The choice of a skill is passed the
    // same way below.
    Find<SkillBox>("SkillBox")->collected = true;
    ASSERT_TRUE(Reaches(Stage::ChooseSkill));
    Find<SkillBox>("SkillBox")->_skillSelected = true;
    ASSERT_TRUE(Reaches(Stage::TakeCover));
    Movement().InDef(true, Find<Defensive>("Cover"));
    ASSERT_TRUE(Reaches(Stage::KillSoldier));
    Kill("Near");
    ASSERT_TRUE(Reaches(Stage::FreeCaptives));

    // An ally who has joined the player passes for the freed captives.
    const Ref<NPC> ally = Place<NPC>("allies/ally", {1, 0, 0});
    Step();
    ally->ActivateNPC(NPC::NpcStage::ally, Hub().player);
    ASSERT_TRUE(Reaches(Stage::ClearSoldiers));
    // Near is dead already, so one man of the patrol is left and the goal is his own transform.
    EXPECT_EQ(Tutorial::inst->Goal(), Find<Transform>("Far"));
    Step();  // The stage is drawn the frame after it is entered.
    const auto& line = Hub().pathCreator->stepsLine->Points();
    ASSERT_FALSE(line.empty());
    EXPECT_LT(Distance(line.back(), Find<Transform>("Far")->Position()), 2.5f);

    Kill("Far");
    EXPECT_TRUE(Reaches(Stage::BlowUpObstacle));
}

}  // namespace
}  // namespace tolvane
