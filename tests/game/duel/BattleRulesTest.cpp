/*
 * Plays duels in the arena to pin down the rules: where bases are placed, who wins, how mines
 * trigger and hurt, and whom a unit or the opponent aims at. Each test builds both bases from
 * short lists, moves the two soldiers to chosen spots and advances the game by steps or seconds
 * before looking at the result. Tests that depend on exact positions use the quiet start, in which
 * the opponent stays put.
 */
#include "game/core/battle/Defensive.h"
#include "game/ui/battle/GUI.h"
#include "game/versus/battle/BaseBuilding.h"
#include "tests/game/duel/DuelTest.h"

namespace tolvane {
namespace {

using testing::Not;

TEST_F(DuelTest, BothBasesAreBuiltFacingEachOtherAndUnknownIdsAreSkipped) {
    StartDuel(
        Base({{kCamp, 0, -15}, {kRifleman, 4, -10}, {kLandMine, 0, 0}, {kSandbags, -4, 0}}),
        Base({{kCamp, 0, -15}, {57, 0, 0}, {kRifleman, 4, -10}, {kLandMine, 0, 0}, {kSandbags, -4, 0}}));

    ASSERT_EQ(std::tuple(Duel().playerAlly.Count(), Duel().enemyAlly.Count(), Opponent().myDefs.Count()),
              std::tuple(1, 1, 1));
    // A building at (x, z) in its base stands at (x, z - 11.5) on our side and, turned half round,
    // at (-x, 11.5 - z) on theirs. So the rifleman at (4, -10) is expected at (4, -21.5) and (-4,
    // 21.5).
    EXPECT_THAT(Duel().playerAlly[0]->transform->Position(), IsNear({4, 0, -21.5f}, 0.2f));
    EXPECT_THAT(Duel().enemyAlly[0]->transform->Position(), IsNear({-4, 0, 21.5f}, 0.2f));
    EXPECT_THAT(Opponent().myDefs[0]->transform->Position(), IsNear({4, 0, 11.5f}));
    EXPECT_THAT(Opponent().baseB->transform->Position(), IsNear({0, 0, 26.5f}));
    EXPECT_TRUE(Duel().playerMines[0]->mR->IsEnabled());
    EXPECT_FALSE(Duel().enemyMines[0]->mR->IsEnabled());
}

TEST_F(DuelTest, TheFirstEndDecidesAndADoubleFallIsAWin) {
    List<std::string> lines;
    // The log is how the test learns which side was declared dead, so it is switched on and
    // captured here.
    Log::SetEnabled(true);
    Log::Redirect([&](std::string_view line) { lines.emplace_back(line); });

    const struct {
        bool leaves;
        float playerHp, opponentHp;
        List<std::string> ends;
    } cases[] = {{false, 0, 0, {"Enemy Die"}}, {false, 0, 1, {"Player Die"}}, {true, 1, 0, {}}};
    for (const auto& [leaves, playerHp, opponentHp, ends] : cases) {
        StartDuel(Base({}), Base({}));
        EXPECT_FALSE(Duel().finished);
        if (leaves) {
            GUI::inst->LeavePvPBattle();
        }
        // Both values are set before the next step, so in the first case the two fall together and
        // only the enemy's death may be logged.
        Fighter().hp = playerHp;
        Opponent().hp = opponentHp;
        lines.clear();
        Step(3);

        std::erase_if(lines, [](const std::string& line) { return !line.ends_with(" Die"); });
        EXPECT_EQ(lines, ends);
        EXPECT_TRUE(Duel().finished);
        EXPECT_TRUE(Opponent().cts.IsCancelled());
    }
    // The capture refers to the local list, so it has to be removed before the test returns.
    Log::Redirect({});
    Log::SetEnabled(false);
}

TEST_F(DuelTest, AMineWarnsAndThenHurtsBothSides) {
    StartQuietDuel(Base({}), Base({{kLandMine, 0, 0}, {kRifleman, 1.5f, 0}}));
    const Ref<LandMine> mine = Duel().enemyMines[0];
    const Ref<NPC_pvp> unit = Duel().enemyAlly[0];
    unit->agent->isStopped = true;
    unit->distance = 0;
    MoveOpponent({0, 0, 12.5f});
    // The mine lies at z = 11.5, so the fighter is 2 away here and 1.5 away after his next move,
    // which sets it off. The opponent stands only 1 away throughout.
    MoveFighter({0, 0, 9.5f});
    Step(5);
    EXPECT_FALSE(mine->used) << "its own side, and a soldier just outside its trigger";

    MoveFighter({0, 0, 10});
    Run(0.5s);
    EXPECT_TRUE(mine->mR->IsEnabled() && mine->decalProjector->IsEnabled());
    EXPECT_EQ(Fighter().hp, 100);
    // The warning shows at 0.5 s with no harm done, and by 0.7 s the blast has taken 30 from the
    // fighter. The mine's own soldier and unit are hurt by it as well.
    Run(0.2s);
    EXPECT_EQ(std::tuple(Fighter().hp, unit->hp, Opponent().hp), std::tuple(70.0f, 30.0f, 170.0f));
    Run(1.1s);
    EXPECT_FALSE(mine);
    EXPECT_TRUE(Duel().enemyMines.empty());
}

TEST_F(DuelTest, ABoxMineIsSetOffInItsCornerAndCanBeOutrun) {
    StartQuietDuel(Base({{kPlateMine, 0, 0}}), Base({}));
    const Ref<LandMine> mine = Duel().playerMines[0];
    // The mine is centred at (0, -11.5). This spot is 3.3 away along one axis and does not trigger
    // it, while the next is 2.6 off on both axes, about 3.7 away, and does. Only a box-shaped
    // trigger gives that result.
    MoveOpponent({3.3f, 0, -11.5f});
    Step(5);
    EXPECT_FALSE(mine->used);
    MoveOpponent({2.6f, 0, -8.9f});
    Step(5);
    EXPECT_TRUE(mine->used);
    MoveOpponent({6, 0, -8});
    Run(1s);
    EXPECT_EQ(Opponent().hp, PlayerAI::kHitPoints);
}

TEST_F(DuelTest, UnitsComeBeforeTheSoldierAndTheDeadAreNoTargets) {
    StartQuietDuel(Base({{kRifleman, 5, 6}, {kRifleman, 5, 3}}), Base({{kRifleman, -5, 6}}));
    const NPC_pvp& unit = *Duel().enemyAlly[0];
    // A copy of the list, so that ours[1] still means the same unit after the first has been
    // killed.
    const List<Ref<NPC_pvp>> ours = Duel().playerAlly;
    MoveFighter({5, 0, 8});
    MoveOpponent({5, 0, 3});
    // The fighter at z = 8 is nearer to both attackers than our units, built at z = -5.5 and -8.5,
    // yet the units must be picked first, the closer one before the other.
    for (const Ref<ITarget> expected : {Ref<ITarget>(ours[0]), Ref<ITarget>(ours[1])}) {
        EXPECT_EQ(Duel().GetTarget(unit), expected);
        EXPECT_EQ(Duel().GetTarget(Opponent()), expected);
        expected.As<NPC_pvp>()->GetDmg(1000, kZero);
    }
    EXPECT_EQ(Duel().GetTarget(unit), Ref<ITarget>(Hub().player));
    MoveFighter({5, 0, -14});
    EXPECT_FALSE(Duel().GetTarget(unit));
    MoveFighter({5, 0, 8});
    Fighter().hp = 0;
    EXPECT_FALSE(Duel().GetTarget(unit));
    EXPECT_FALSE(Duel().GetTarget(Opponent()));
}

TEST_F(DuelTest, AHostileRecordIsFoughtWithoutAFault) {
    std::string json = R"({"eI":[999,-7],"pB":[)";
    // The positions repeat every 60 entries, so the 3000 buildings crowd onto 60 spots, 50 to
    // each, with ids and turns that vary among them.
    for (int i = 0; i < 3000; ++i) {
        const int id = std::array{kRifleman, kSandbags, kCamp, kPlateMine, 5, -3, 75}.at(i % 7);
        json += Concat(i ? "," : "", R"({"bID":)", id, R"(,"bPos":{"x":)", i % 5 * 9 - 18, R"(,"y":)",
                       i % 3 * 4, R"(,"z":)", i % 4 * 12 - 7, R"(},"bRot":{"x":)", i * 45,
                       R"(,"y":1e30,"z":)", i * 90, "}}");
    }
    StartDuel(Base({{kRifleman, 0, 0}}), NetworkData::Parse(json + "]}"), std::string(10'000, '<'));
    // With this much health neither soldier should fall within the 20 seconds, so the duel goes on
    // with the whole crowd in play.
    Fighter().hp = Opponent().hp = kEndlessHp;
    EXPECT_THAT(Duel().enemyAlly, Not(testing::IsEmpty()));
    Run(20s);
    EXPECT_FALSE(Duel().finished);
}

}  // namespace
}  // namespace tolvane
