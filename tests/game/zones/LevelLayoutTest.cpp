/*
 * Checks on foot, over the navigation mesh, that levels can be finished and that their fights
 * cannot be bypassed. The layout test loads a campaign level and goes through its battle zones in
 * order, opening one barrier after another while the player stays at the start. The second test
 * instead edits the text of one level and expects the content check to report exactly that damage.
 */
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Scenes.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/player/Player.h"
#include "game/world/zones/CaptureZone.h"
#include "game/world/zones/Destroyable.h"
#include "game/world/zones/EnemyZone.h"
#include "game/world/zones/FirstAidZone.h"
#include "tests/game/support/GameTest.h"

namespace tolvane {
namespace {

/// The content check proves that a level can be finished. This proves that no fight can be walked round.
class LevelLayoutTest : public GameTest, public testing::WithParamInterface<std::string> {
protected:
    LevelLayoutTest() {
        Scenes::LoadNow(GetParam());
        Step();
    }

    // With GetNear a path may be found that stops short of a blocked goal, so success alone proves
    // nothing and the end of the path is compared with the goal too. The length is tested last
    // because the path has an end only after success.
    static bool CanWalkTo(const Component& goal) {
        constexpr float kBeside = 1.5f;
        const Vec3 place = goal.transform->Position();
        List<Vec3> way;
        return NavMesh::CalculatePath(GameLogic::init->player->transform->Position(), place,
                                      NavMesh::kAllAreas, way, NavMesh::IfBlocked::GetNear) &&
               Distance(way.back(), place) < kBeside;
    }

    static void Open(NextZone& barrier) {
        // A barrier that can be destroyed is opened by destroying it, as in play. The others open
        // when activated.
        if (const Ref<Destroyable> obstacle = barrier.entity->Get<Destroyable>()) {
            obstacle->Destroy({});
        } else {
            barrier.Activate();
        }
    }
};

TEST_P(LevelLayoutTest, EachBarrierIsTheOnlyWayOnAndEveryDetourCanBeMade) {
    for (const Ref<EnemyZone>& zone : GameLogic::init->myZones) {
        SCOPED_TRACE(zone->entity->name);
        // The player is not moved, so this path leads through all the barriers opened so far.
        ASSERT_TRUE(CanWalkTo(*zone));
        if (zone->nextBattleZone && zone->myZone != EnemyZone::ZoneType::trigger) {
            // Has to be asked before the barrier is opened. The last zone has no next one, and
            // trigger zones are passed over without a barrier being expected.
            EXPECT_FALSE(CanWalkTo(*zone->nextBattleZone));
            Open(*zone->nextZone);
            Step();
        }
    }
    // By now the barriers are open, so this asks whether a detour can be reached at all, not when.
    for (const Ref<CaptureZone>& detour : World::FindAll<CaptureZone>()) {
        EXPECT_TRUE(CanWalkTo(*detour)) << detour->entity->name << " at " << detour->transform->Position().z;
    }
    for (const Ref<FirstAidZone>& aid : World::FindAll<FirstAidZone>()) {
        EXPECT_TRUE(CanWalkTo(*aid)) << "first aid at " << aid->transform->Position().z;
    }
}

struct Misplacement {
    std::string_view line, moved, says;
};

/// The content check walks each level as the layout test does, on the level as it is written.
class LevelCheckTest : public SceneTest, public testing::WithParamInterface<Misplacement> {};

TEST_P(LevelCheckTest, ALevelWhoseEnemiesPrizeOrLandingCannotBeReachedFailsTheContentCheck) {
    const auto& [line, moved, says] = GetParam();
    std::string level = Content::Text("scenes/Level2.yaml");
    // Without this, a line that was reworded in the level would make replace throw instead of
    // naming the line.
    ASSERT_NE(level.find(line), std::string::npos) << line;
    Content::AddFile("scenes/Level2.yaml", level.replace(level.find(line), line.size(), moved));
    // ElementsAre with one matcher also demands that the damage causes no second message.
    EXPECT_THAT(Content::Check(), testing::ElementsAre(testing::AllOf(
                                      testing::StartsWith("scenes/Level2.yaml:1: "), testing::HasSubstr(says),
                                      testing::EndsWith("cannot be reached on foot"))));
}

// Each row puts one thing out of reach: an enemy and the prize box far to the side, and the
// landing zone far beyond the end.
INSTANTIATE_TEST_SUITE_P(
    Level2, LevelCheckTest,
    testing::Values(Misplacement{"rifleman, position: [-3.5, 0, 16]", "rifleman, position: [-60, 0, 16]",
                                 "enemy Level2/"},
                    Misplacement{"prize_box, position: [0, 0, 387]", "prize_box, position: [40, 0, 387]",
                                 "prize box at (40"},
                    Misplacement{"rescue, position: [0, 0, 397]", "rescue, position: [0, 0, 700]",
                                 "the landing Level2/"}));

INSTANTIATE_TEST_SUITE_P(Campaign, LevelLayoutTest,
                         testing::Values("Level1", "Level2", "Level3", "Level4", "Level5"),
                         [](const auto& level) { return level.param; });

}  // namespace
}  // namespace tolvane
