/*
 * Drives a tank against a fighter who holds his fire, and checks its waking, steering, abilities,
 * collisions and end. Most tests place it north of him, wake it with BattleMode, run for a set
 * time and compare its place on the ground or the harm done. Tests without abilities leave contact
 * as its one way to hurt, and those that switch its collider off let it drive right up to its
 * goal. The times and distances follow from its speed and reload, so a change to the template's
 * values moves them.
 */
#include "game/core/battle/Defensive.h"
#include "game/world/enemies/Doll_Controller.h"
#include "game/world/enemies/Tank.h"
#include "tests/game/heavies/HeaviesTest.h"

namespace tolvane {
namespace {

class TankTest : public HeaviesTest {
protected:
    /// It faces the fighter, from `z` north of him.
    void StartWithTank(float z, std::string_view abilities, std::string_view others = "") {
        // The comma after the tank stays when there are no others, so the list may end in one.
        // Empty abilities give an empty list, and the tank can then hurt by touch alone.
        Start(Concat("[{ template: level/tank, position: [0, 0, ", z,
                     "], components: { Tank: { myAbilities: [", abilities, "] } } }, ", others, "]"));
        tank = Find<Tank>("Tank");
    }

    // Height is dropped, so that places compare on the ground plane.
    Vec3 Where() const { return tank->transform->Position().Flat(); }

    Ref<Tank> tank;
};

TEST_F(TankTest, ItWakesOnlyForAPlayerWhoIsNearEnough) {
    StartWithTank(50, "");
    tank->BattleMode(true);
    Run(3s);
    EXPECT_THAT(Where(), IsNear({0, 0, 50}));

    // This brings him from 50 to 40 away, which is near enough. Waking takes a new call, as the
    // first one came to nothing.
    MoveFighter({0, 0, 10});
    tank->BattleMode(true);
    Run(3s);
    // Gathering speed covers 4 in the first two seconds and the third adds 4 more, so it comes
    // from 50 to 42.
    EXPECT_THAT(Where(), IsNear({0, 0, 42}, 0.3f));  // Two seconds to gather its speed of 4.
}

TEST_F(TankTest, ItTurnsOnTheSpotAndFollowsAPlayerWhoMoves) {
    StartWithTank(20, "");
    MoveFighter({20, 0, 20});
    tank->BattleMode(true);
    Run(1.2s);
    // He is due east and the tank looks south, so for 1.2 s it only turns.
    EXPECT_THAT(Where(), IsNear({0, 0, 20}));

    MoveFighter({-15, 0, 30});
    EXPECT_TRUE(RunUntil([] { return Harm() > 0; }, 12s));
}

TEST_F(TankTest, ItGoesHomeWhenThePlayerLeaves) {
    StartWithTank(30, "");
    tank->BattleMode(true);
    Run(5s);
    tank->BattleMode(false);
    Run(15s);
    EXPECT_THAT(Where(), IsNear({0, 0, 30}, 0.2f));
}

TEST_F(TankTest, StandingAtTheEndOfItsPathLetsFramesPass) {
    StartWithTank(10, "");
    // Without its collider it can reach the fighter's own position instead of running into him.
    tank->entity->Get<Collider>()->SetEnabled(false);
    tank->BattleMode(true);
    // It arrives well before the end. If it kept looping at its goal without yielding a frame,
    // this run would not return.
    Run(8s);
    EXPECT_THAT(Where(), IsNear(kZero, 0.2f));

    MoveFighter({0, 0, -10});
    Run(8s);
    EXPECT_THAT(Where(), IsNear({0, 0, -10}, 0.2f));
}

// Its cannon, due on the way, finds the ally too close and looks at the player instead, far behind the tank;
// the ally it set out for stays the one it drives at, and it never swings round toward the player.
TEST_F(TankTest, AnAllyItSetsOutForIsNotTradedForTheTargetOfAnAbility) {
    StartWithTank(20, "vehicles/cannon");
    tank->entity->Get<Collider>()->SetEnabled(false);
    MoveFighter({0, 0, 60});
    PlaceAlly({4, 0, 20});
    tank->BattleMode(true);
    // Forward z is -1 while it looks south and would near 1 if it faced the player at z 60. The
    // ally lies due east, so a proper turn ends close to 0.
    float towardPlayer = -1;
    for (float time = 0; time < 6; time += frameTime) {
        Step();
        towardPlayer = std::max(towardPlayer, tank->transform->Forward().z);
    }
    EXPECT_LT(towardPlayer, 0.02f);
    EXPECT_THAT(Where(), IsNear({4, 0, 20}, 0.2f));
}

TEST_F(TankTest, EachKindOfAbilityWarnsInTimeAndThenHurtsAPlayerWhoStays) {
    const struct {
        std::string_view ability;
        Vec3 player;
    } cases[] = {
        {"vehicles/cannon", {14, 0, 22}}, {"vehicles/mortar", {0, 0, -18}}, {"vehicles/ram", {0, 0, 5}}};
    Start();
    for (const auto& [ability, player] : cases) {
        Fighter().hp = kHealth;
        MoveFighter(player);
        // With no driving speed it cannot close in on him, so the harm has to come from the
        // ability.
        tank = Build<Tank>(Concat("{ template: level/tank, position: [0, 0, 15], components: { Tank: ",
                                  "{ moveSpeed: 0, rotateSpeed: 10, myAbilities: [", ability, "] } } }"));
        Step();
        tank->BattleMode(true);
        ASSERT_TRUE(RunUntilWarned()) << ability;
        // The warning leaves at least 1.2 s to get away, and the harm comes before 2 s are over.
        Run(1.2s);
        EXPECT_EQ(Harm(), 0) << ability;
        Run(0.8s);
        EXPECT_GT(Harm(), 0) << ability;
        tank->entity->Destroy();
        // A warning still showing would satisfy the next case at once, so the last ones get time
        // to go.
        Run(4s);
    }
}

TEST_F(TankTest, ATargetOutOfRangeCostsAWholeReload) {
    StartWithTank(40, "vehicles/cannon");
    tank->BattleMode(true);
    // The cannon comes due in this time and finds him 40 away. Though he is then in range, the
    // next warning comes only between 6 and 6.5 s after the start.
    Run(2.7s);
    MoveFighter({0, 0, 12});
    EXPECT_FALSE(RunUntilWarned(3.3s));
    EXPECT_TRUE(RunUntilWarned(0.5s));
}

TEST_F(TankTest, AChargePullsUpAtTheEdgeOfTheFieldAndPinsNobodyThere) {
    StartWithTank(-8, "vehicles/ram");
    MoveFighter({0, 0, -19});
    tank->transform->SetPosition({0, 0, -14});
    tank->BattleMode(true);
    ASSERT_TRUE(RunUntilWarned());
    // The charge starts at z -14 and goes through him at -19, but has to stop short of -21.
    Run(2.5s);
    EXPECT_GT(Where().z, -21);
    EXPECT_GT(Harm(), 0);
    EXPECT_LT(Harm(), 100);  // Pinned, he would be hurt on every physics step.
}

TEST_F(TankTest, ItRunsOverSoldiersAndThrowsThemClear) {
    StartWithTank(20, "");
    const Ref<NPC> ally = PlaceAlly({0, 0, 10});
    tank->transform->SetPosition({0, 0, 13});
    Step(3);
    // Three steps in contact cost him one touch, not three.
    EXPECT_EQ(ally->hp, kHealth - tank->touchDmg);
    // He is thrown 3 units, away from the side the tank came from.
    EXPECT_THAT(ally->transform->Position().Flat(), IsNear({0, 0, 7}, 0.1f));
    EXPECT_EQ(ally->anim->GetInt("Die"), 1);

    tank->transform->SetPosition({0, 0, -3});
    Run(0.6s);
    EXPECT_EQ(Harm(), tank->touchDmg);
    EXPECT_THAT(Fighter().transform->Position().Flat(), IsNear({0, 0, 2}, 0.1f));
    // The fighter cannot walk yet, while the ally, hit earlier, has his Die back at 0.
    EXPECT_EQ(Movement().moveSpeed, 0);
    EXPECT_EQ(ally->anim->GetInt("Die"), 0);
}

TEST_F(TankTest, ACoverIsCrushedInThePlayersPlace) {
    StartWithTank(20, "", "{ template: covers/sandbags, position: [0, 0, 1.4] }");
    // Held here as well, because Movement drops its own reference when the cover falls.
    const Ref<Defensive> cover = Movement().defensive;
    ASSERT_TRUE(cover);
    tank->transform->SetPosition({0, 0, 3});
    Run(0.2s);
    EXPECT_LE(cover->hp, 0);
    EXPECT_FALSE(Movement().defensive);
    EXPECT_EQ(Harm(), 0);
}

TEST_F(TankTest, AWreckCountsOnceBarsTheWayAndNeverMovesAgain) {
    StartWithTank(25, "vehicles/cannon");
    tank->BattleMode(true);
    Run(2s);
    // GetDmg answers true only for the blow that destroys. This one leaves 1 health, the blast
    // takes it, and a hit on the wreck counts for nothing.
    EXPECT_FALSE(tank->GetDmg(tank->hp - 1, kZero));
    EXPECT_TRUE(Explode(Where() + kRight * 3));
    EXPECT_FALSE(tank->GetDmg(1, kZero));
    EXPECT_EQ(Hub().enemyKilled.Count(), 1);

    const Vec3 wreck = Where();
    tank->BattleMode(false);
    tank->BattleMode(true);
    EXPECT_FALSE(RunUntilWarned(6s));
    EXPECT_EQ(Where(), wreck);
    // The nearest walkable point is more than 2 away, so paths lead round the wreck.
    EXPECT_GT(Distance(GameLogic::GetClosestNavMeshPoint(wreck, 5), wreck), 2);
}

TEST_F(TankTest, ItStopsSoonAfterThePlayerFalls) {
    StartWithTank(40, "");
    tank->BattleMode(true);
    Run(5s);
    Movement().GetHit(kHealth, DamageSource::shootFail);
    // It may finish what it was doing for 1.6 s. After that its rotation has to stay exactly the
    // same.
    Run(1.6s);
    const Quat heading = tank->transform->Rotation();
    Run(1s);
    EXPECT_EQ(tank->transform->Rotation(), heading);
}

TEST_F(TankTest, TheGunThrowsItsCrewmanOut) {
    Start("[{ template: level/self_propelled_gun, position: [0, 0, 20] }]");
    EXPECT_TRUE(Find<Tank>("SelfPropelledGun")->GetDmg(kHealth, kZero));
    Run(0.7s);
    EXPECT_GT(Find<Doll_Controller>("Crewman")->GetBodyTransform()->Position().y, 4);
}

}  // namespace
}  // namespace tolvane
