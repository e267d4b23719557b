/*
 * Watches riflemen approach, fire, return home and die. StartWithUnit sets up one enemy rifleman
 * and a player with endless hit points, so he can go on shooting without ending the duel. The
 * tests then move the player about and read the unit's agent, weapon and audio source, and the
 * last case turns the sides round.
 */
#include "engine/audio/AudioSource.h"
#include "game/world/enemies/Weapon.h"
#include "tests/game/duel/DuelTest.h"

namespace tolvane {
namespace {

class UnitTest : public DuelTest {
protected:
    static constexpr Vec3 kHome{5, 0, 16.5f};

    /// One rifleman of theirs, at kHome.
    NPC_pvp& StartWithUnit() {
        StartQuietDuel(Base({}), Base({{kRifleman, -5, -5}}));
        Fighter().hp = kEndlessHp;
        return *Duel().enemyAlly[0];
    }
};

TEST_F(UnitTest, HeWalksIntoRangeFiresAndStopsAtADeadTarget) {
    NPC_pvp& unit = StartWithUnit();
    // He starts 15.5 away (16.5 - 1) and has to close to about 11.5 before his first bullet can
    // hurt.
    MoveFighter({5, 0, 1});
    ASSERT_TRUE(RunUntil([] { return Fighter().hp < kEndlessHp; }, 15s));
    EXPECT_NEAR(Distance(unit.transform->Position(), Fighter().transform->Position()), 11.5f, 0.7f);

    // Both values are set directly instead of through a hit, and the magazine count then shows
    // whether he goes on firing.
    Duel().finished = true;
    Fighter().hp = 0;
    const int bullets = unit.weapon->bulletsInMagazine;
    Run(3s);
    EXPECT_EQ(unit.weapon->bulletsInMagazine, bullets);
}

// His footsteps turn his source down on the way; each shot is as loud as he is.
TEST_F(UnitTest, HisShotsSoundAtHisOwnVolume) {
    NPC_pvp& unit = StartWithUnit();
    const AudioSource& source = *unit.entity->Get<AudioSource>();
    const float own = source.volume;
    EXPECT_THAT(own, testing::AllOf(testing::Ge(0.25f), testing::Le(0.45f)));
    MoveFighter({5, 0, 1});
    // The first missing bullet marks the shot, so the source is read straight after it, before new
    // footsteps can change it.
    ASSERT_TRUE(
        RunUntil([&] { return unit.weapon->bulletsInMagazine < unit.weapon->maxBulletsMagazine; }, 15s));
    EXPECT_FALSE(source.loop);
    EXPECT_EQ(source.volume, own);
}

TEST_F(UnitTest, HeFiresAtATargetAboveHim) {
    NPC_pvp& unit = StartWithUnit();
    Fighter().entity->Get<NavAgent>()->SetEnabled(false);
    // With 4 to the side and 3 up the target is 5 away, well within his range, so height is the
    // one difficulty left.
    Fighter().transform->SetPosition(kHome + Vec3{-4, 3, 0});
    EXPECT_TRUE(
        RunUntil([&] { return unit.weapon->bulletsInMagazine < unit.weapon->maxBulletsMagazine; }, 3s));
}

TEST_F(UnitTest, LuredTooFarHeRunsHome) {
    NPC_pvp& unit = StartWithUnit();
    MoveFighter({5, 0, 0});
    // Waits until he is really walking, so that he is lured away from home before the player jumps
    // out of reach.
    ASSERT_TRUE(RunUntil([&] { return unit.agent->Velocity().Length() > 1; }));
    MoveFighter({0, 0, -28});
    // A speed of 10 is the sign that he has turned back. Once home he must have his 3.5 again, or
    // he would make his next approach at a run.
    ASSERT_TRUE(RunUntil([&] { return unit.agent->speed == 10; }));
    EXPECT_GT(Distance(unit.transform->Position(), kHome), 15);

    Run(4s);
    EXPECT_THAT(unit.transform->Position(), IsNear(kHome, 0.6f));
    EXPECT_THAT(unit.transform->Forward(), IsNear(-kForward));
    EXPECT_EQ(unit.agent->speed, 3.5f);
}

TEST_F(UnitTest, ArmourTakesAWholeHitAndHeDiesOnce) {
    NPC_pvp& unit = StartWithUnit();
    // Ten points of armour absorb the whole hit of 500 and nothing carries over, so his 60 hit
    // points stay untouched.
    unit.weapon->armor = unit.weapon->curArmor = 10;
    EXPECT_FALSE(unit.GetDmg(500, kZero));
    EXPECT_TRUE(unit.weapon->dropped);
    EXPECT_EQ(unit.hp, 60);

    EXPECT_TRUE(unit.GetDmg(60, unit.transform->Position()));
    // A hit on the dead must report false, or one unit would count as two kills.
    EXPECT_FALSE(unit.GetDmg(60, kZero));
    EXPECT_TRUE(Duel().enemyAlly.empty());
    Run(2s);
}

TEST_F(UnitTest, ThePlayersUnitsShootTheOpponent) {
    StartQuietDuel(Base({{kRifleman, 5, 5}}), Base({}));
    MoveOpponent({5, 0, 0});
    EXPECT_TRUE(RunUntil([] { return Opponent().hp < PlayerAI::kHitPoints; }, 10s));
    EXPECT_EQ(Fighter().hp, 100);
}

}  // namespace
}  // namespace tolvane
