#include <sstream>

#include <gmock/gmock.h>

#include "apps/driver/Playtest.h"
#include "engine/navigation/NavMesh.h"
#include "engine/widgets/Widgets.h"
#include "game/core/battle/Defensive.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/battle/PathCreator.h"
#include "game/core/data/GameData.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerAttack.h"
#include "game/core/player/PlayerMovement.h"
#include "game/ui/battle/GUI.h"
#include "game/ui/battle/tutorial/Tutorial.h"
#include "game/world/allies/NPCZone.h"
#include "game/world/zones/EnemyZone.h"
#include "game/world/zones/FinishBox.h"

namespace tolvane {
namespace {

using Stage = Tutorial::Stage;

/// Plays the first level with keys and touches, going where the guide line leads.
class FirstLevelTest : public testing::Test {
protected:
    static GameLogic& Hub() { return *GameLogic::init; }
    static Vec3 Here() { return Hub().player->transform->Position(); }
    static Vec3 EndOfGuideLine() { return Hub().pathCreator->stepsLine->Points().back(); }

    static Vec2 PlaceOf(std::string_view widget) {
        return GUI::inst->transform->Find(widget)->Position().XY();
    }

    static void Steer(Vec3 direction) {
        constexpr float kLean = 0.38f;  // Halfway between two of the eight directions.
        const Vec3 unit = direction.Flat().Normalized();
        Input::PushKey(Key::W, unit.z > kLean);
        Input::PushKey(Key::S, unit.z < -kLean);
        Input::PushKey(Key::D, unit.x > kLean);
        Input::PushKey(Key::A, unit.x < -kLean);
    }

    static void StepToward(Vec3 goal) {
        List<Vec3> way;
        NavMesh::CalculatePath(Here(), goal, NavMesh::kAllAreas, way, NavMesh::IfBlocked::GetNear);
        const auto next = std::ranges::find_if(way, [](Vec3 at) { return Distance(at, Here()) > 0.25f; });
        Steer(next == way.end() ? kZero : *next - Here());
    }

    /// The nearest cover if it is a few steps away, or else where he is.
    static Vec3 FiringPlace() {
        const auto gap = [](const Ref<Defensive>& cover) {
            return Distance(cover->hpSteps->transform->Position(), Here());
        };
        const auto nearest = std::ranges::min_element(Hub().allDefs, {}, gap);
        const bool worthIt = nearest != Hub().allDefs.end() && !Hub().player->playerMovement->defensive &&
                             gap(*nearest) < 8.0f;
        return worthIt ? (*nearest)->hpSteps->transform->Position() : Here();
    }

    /// Stands still, and so throws, whenever there is a target; with `fight` off it walks on regardless.
    void Follow(const std::function<Vec3()>& goal, const std::function<bool()>& done, bool fight = false) {
        double safeFrom = 0.0;
        const auto step = [&] {
            if (fight && Hub().playerAttack->myTarget) {
                safeFrom = Clock::Now() + 2.5;  // Or he would walk into the grenades that are on their way.
            }
            StepToward(Clock::Now() < safeFrom ? FiringPlace() : goal());
            return done();
        };
        if (!game.TryWaitUntil(step, 90s)) {
            throw std::runtime_error(
                Concat("got no further than ", Here(), " with ", Hub().player->hp, " health"));
        }
        Steer(kZero);
    }

    void FollowGuideTo(Stage stage, bool fight = false) {
        game.Wait(0.7s);
        Follow(
            EndOfGuideLine, [stage] { return Tutorial::inst->CurrentStage() >= stage; }, fight);
    }

    void ExpectDialog(std::string_view words) {
        game.Wait(0.7s);
        EXPECT_THAT(Playtest::Texts(),
                    testing::Contains(testing::Field(&SeenText::text, testing::HasSubstr(words))));
    }

    void PlayTutorial() {
        game.Wait(1s);
        game.Tap({360, 300});  // The battle waits for a first touch.
        ExpectDialog("Welcome");
        FollowGuideTo(Stage::TakeSkillBox);
        ExpectDialog("Stand in the ring");
        FollowGuideTo(Stage::ChooseSkill);
        game.Wait(3s);
        ExpectDialog("Pick a skill");
        game.Tap(PlaceOf("Skill0"));
        ExpectDialog("sandbags");
        FollowGuideTo(Stage::KillSoldier);
        ExpectDialog("Stand still");
        Follow(Here, [] { return Tutorial::inst->CurrentStage() == Stage::FreeCaptives; });
        ExpectDialog("captives");
        FollowGuideTo(Stage::ClearSoldiers);
        ExpectDialog("patrol");
        FollowGuideTo(Stage::BlowUpObstacle, true);
        ExpectDialog("barricade");
        Follow(EndOfGuideLine, [] { return Distance(Here(), EndOfGuideLine()) < 11.0f; });
        game.Wait(2s);
        game.Drag(PlaceOf("Grenade0"), PlaceOf("Grenade0") + Vec2{0, 60}, 0.4s);
        Follow(Here, [] { return Tutorial::inst->CurrentStage() == Stage::Farewell; });
        ExpectDialog("Training is over");
        game.WaitUntil(
            "the tutorial's end", [] { return !Tutorial::inst; }, 4s);
    }

    void Clear(const EnemyZone& zone) {
        const auto goal = [&] {
            const auto lives = [](const Ref<Target>& enemy) { return enemy->hp > 0.0f; };
            const auto enemy = std::ranges::find_if(zone.myEnemyes, lives);
            return enemy == zone.myEnemyes.end() ? Here() : (*enemy)->transform->Position();
        };
        Follow(
            goal, [&] { return zone.finished; }, true);
        game.Wait(2.5s);
        for (const Ref<NPCZone>& captives : World::FindAll<NPCZone>()) {
            const Vec3 place = captives->transform->Position();
            if (Distance(place, Here()) < 30.0f) {
                Follow([&] { return place; }, [&] { return captives->collected; });
            }
        }
    }

    std::ostringstream out;
    Playtest game{{.scene = "Level1"}, out};
};

TEST_F(FirstLevelTest, ANewPlayerIsLedThroughTheTutorialAndOnToTheHelicopter) {
    const bool ok = game.Run([&](Playtest&) {
        PlayTutorial();
        for (const Ref<EnemyZone>& zone : Hub().myZones) {
            Clear(*zone);
        }
        Follow(EndOfGuideLine, [] { return World::Find<FinishBox>()->collected; });
        game.Wait(3s);
        game.TapLabel("Tap to continue");
        Follow(EndOfGuideLine, [] { return GUI::inst->finished(); });
        EXPECT_EQ(GameData::init->playerData.currentLevel, GameData::kFirstBattleScene);
        EXPECT_NE(GameData::init->playerData.CheckItem(1), nullptr);
    });
    EXPECT_TRUE(ok) << out.str();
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
