/*
 * Sets a sniper's tower 15 north of the fighter and checks when its man aims, whom he picks, where
 * he stands and what brings the tower down. The laser tells the tests that he is aiming, and harm
 * tells them that a shot has landed. The fighter is moved around the tower to change what the
 * sniper can reach, and time has to run after each move for him to respond.
 */
#include "game/world/enemies/EnemyTower.h"
#include "game/world/enemies/Weapon.h"
#include "tests/game/heavies/HeaviesTest.h"

namespace tolvane {
namespace {

using SidePos = EnemyTower::SidePos;

class TowerTest : public HeaviesTest {
protected:
    static constexpr Vec3 kTower{0, 0, 15};

    void StartWithTower() {
        Start("[{ template: level/sniper_tower, position: [0, 0, 15] }]");
        tower = Find<EnemyTower>("SniperTower");
    }

    bool Aims() const { return tower->lR->IsEnabled(); }
    bool RunUntilAiming(Seconds limit) {
        return RunUntil([this] { return Aims(); }, limit);
    }

    Ref<EnemyTower> tower;
};

TEST_F(TowerTest, HeAimsForHisDelayAndHitsAPlayerWhoStandsStill) {
    StartWithTower();
    ASSERT_TRUE(RunUntilAiming(2s));
    // The aim lasts between 1.8 and 2 s, and the shot lands within the second after it.
    Run(1.8s);
    EXPECT_TRUE(Aims());
    Run(0.2s);
    EXPECT_FALSE(Aims());
    Run(1s);
    EXPECT_GE(Harm(), 18);
}

TEST_F(TowerTest, AnAimThatBeginsInSlowMotionStillEnds) {
    StartWithTower();
    Clock::SetScale(0.05f);
    // At a twentieth of the speed, 40 s come to the 2 s that the other tests allow.
    ASSERT_TRUE(RunUntilAiming(40s));
    Clock::SetScale(1);
    EXPECT_TRUE(RunUntil([] { return Harm() > 0; }, 3s));
}

TEST_F(TowerTest, HeWalksToThePostThatFacesHisTargetEitherWayRound) {
    StartWithTower();
    // The four sides are taken one way round and then the other, so he has to find his post in
    // both directions. The forward post is the one toward the origin.
    const struct {
        Vec3 side;
        SidePos post;
    } cases[] = {{-kRight, SidePos::left},      {kForward, SidePos::back},    {kRight, SidePos::right},
                 {-kForward, SidePos::forward}, {kRight, SidePos::right},     {kForward, SidePos::back},
                 {-kRight, SidePos::left},      {-kForward, SidePos::forward}};
    for (const auto& [side, post] : cases) {
        MoveFighter(kTower + side * 10);
        Run(5s);
        EXPECT_EQ(tower->myActivePos, post) << ToText(side);
        EXPECT_GT(Dot(Find<Transform>("Sniper")->Position() - kTower, side), 1) << ToText(side);
    }
}

TEST_F(TowerTest, HeIsBlindAtHisFeetAndGivesUpOnlyWellBeyondHisRange) {
    StartWithTower();
    ASSERT_TRUE(RunUntilAiming(2s));
    // The order matters. At 25 he keeps a target he already has, but once 28 has made him give up,
    // 25 is too far to start again and 20 is not.
    const struct {
        float distance;
        bool aims;
    } cases[] = {{4, false}, {25, true}, {28, false}, {25, false}, {20, true}};
    for (const auto& [distance, aims] : cases) {
        MoveFighter(kTower - kForward * distance);
        // An aim left over from the last distance would answer for this one at once, so it gets
        // time to end.
        Run(1.1s);
        EXPECT_EQ(RunUntilAiming(5s), aims) << distance;
    }
}

TEST_F(TowerTest, HePrefersAnAlly) {
    StartWithTower();
    // The ally is about 19 from the tower and the fighter 15, so nearness does not explain the
    // choice.
    const Ref<NPC> ally = PlaceAlly({-6, 0, -3});
    EXPECT_TRUE(RunUntil([&] { return ally->hp < kHealth; }, 8s));
    EXPECT_EQ(Harm(), 0);
}

TEST_F(TowerTest, OnlyBlastsBringItDownAndTheLaserGoesWithIt) {
    constexpr int kShockGrenade = 4;
    constexpr int kPoisonGrenade = 6;
    StartWithTower();
    ASSERT_TRUE(RunUntilAiming(2s));
    Explode(kTower, kShockGrenade);
    Explode(kTower, kPoisonGrenade);
    Explode(kTower + kRight * 4);
    Explode(kTower);
    EXPECT_EQ(tower->hp, 100);
    EXPECT_TRUE(Aims());
    EXPECT_GT(Distance(GameLogic::GetClosestNavMeshPoint(kTower, 5), kTower), 2);

    Explode(kTower);
    EXPECT_FALSE(RunUntilAiming(6s));
    EXPECT_EQ(Harm(), 0);
    EXPECT_EQ(Hub().enemyKilled.Count(), 1);
    // Unlike a tank's wreck, the fallen tower leaves its ground open to walk on.
    EXPECT_THAT(GameLogic::GetClosestNavMeshPoint(kTower, 5), IsNear(kTower, 0.2f));
}

}  // namespace
}  // namespace tolvane
