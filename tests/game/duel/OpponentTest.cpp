/*
 * Puts the duel's opponent through his loadout, use of cover, flinching, dodging, blast damage and
 * stuns. Most cases start a duel, push him with a direct hit, an explosion or a raised grenade
 * event, and then run time until a condition holds or a limit passes. Where reads his current
 * position, so a copy taken before the event is the mark that later movement is measured from.
 */
#include "engine/animation/Animator.h"
#include "game/core/battle/Defensive.h"
#include "game/core/player/Granade.h"
#include "tests/game/duel/DuelTest.h"

namespace tolvane {
namespace {

class OpponentTest : public DuelTest {
protected:
    static Vec3 Where() { return Opponent().transform->Position(); }
};

TEST_F(OpponentTest, HeCarriesTheKnownGrenadesOfTheFirstThreeSlots) {
    // An empty list falls back to grenade 0, but a list that holds just the unknown id -1 leaves
    // him with nothing. Duplicates are kept, and the fourth entry of {2, 2, 8, 1} is cut off.
    const struct {
        List<int> equipment, carried;
    } cases[] = {{{}, {0}}, {{4}, {4}}, {{2, 2, 8, 1}, {2, 2, 8}}, {{-1, 25, 3}, {3}}, {{-1}, {}}};
    for (const auto& [equipment, carried] : cases) {
        StartDuel(Base({}), Base({}, equipment));
        List<int> ids;
        for (const Ref<Granade>& model : Opponent().myWeapons) {
            ids.push_back(model->grandeID);
        }
        EXPECT_EQ(ids, carried);
    }
}

TEST_F(OpponentTest, HeCrossesTheStreamAndBeatsAPlayerWhoDoesNothing) {
    StartDuel(Base({{kCamp, 0, -15}}), Base({{kCamp, 0, -15}, {kSandbags, 3, -5}}));
    ASSERT_TRUE(RunUntil([] { return Duel().finished; }, 240s));
    EXPECT_FALSE(Fighter().IsAlive());
    EXPECT_TRUE(Opponent().IsAlive());
}

TEST_F(OpponentTest, AHitSendsHimFromCoverToCoverWhichTakeTheDamage) {
    StartQuietDuel(Base({}), Base({{kSandbags, 4, -5}, {kSandbags, -4, -5}}));
    Opponent().GetDmg(10, kZero);
    // He has 200 hit points, so the opening hit of 10 leaves 190, and that figure must hold while
    // a cover takes 500 in his place. Each hit on a cover also sends him on to the next one in
    // myDefs order. With both used up, the same 500 kills him.
    for (const Ref<Defensive>& cover : Opponent().myDefs) {
        ASSERT_TRUE(RunUntil([&] { return Opponent().usedDef == cover; }, 5s));
        EXPECT_FALSE(Opponent().GetDmg(500, kZero));
        EXPECT_EQ(Opponent().hp, 190);
    }
    EXPECT_TRUE(Opponent().GetDmg(500, kZero));
    EXPECT_FALSE(Opponent().myTr());
}

TEST_F(OpponentTest, HeFlinchesAtAHitHeSurvivesButNotAtTheOneThatKillsHim) {
    constexpr int kFlinchLayer = 2;
    StartQuietDuel(Base({}), Base({}));
    const Ref<Animator> body = Opponent().anim;
    const struct {
        float amount;
        std::string_view flinch;
    } hits[] = {{10, "Flinch"}, {190, "Steady"}};
    // The first hit takes him from 200 to 190, which makes the second exactly lethal. The second
    // of waiting keeps the first flinch from being mistaken for a reaction to the killing hit.
    for (const auto& [amount, flinch] : hits) {
        Run(1s);
        Opponent().GetDmg(amount, kZero);
        Step();
        EXPECT_EQ(body->StateName(kFlinchLayer), flinch) << amount;
    }
    EXPECT_FALSE(Opponent().IsAlive());
}

TEST_F(OpponentTest, HeDodgesOnlyAGrenadeThatWouldReachHim) {
    StartQuietDuel(Base({}), Base({}));
    // The avoiding flag rises in both cases, so position alone tells them apart. A grenade 5.5 to
    // his right leaves him where he is, while one 1.0 away makes him move more than 1.4 to the
    // left.
    for (const auto& [gap, dodges] : {std::pair(5.5f, false), std::pair(1.0f, true)}) {
        const Vec3 start = Where();
        Hub().e_granadeDrop.Raise(5, start + kRight * gap, 10);
        Run(0.7s);
        EXPECT_TRUE(Opponent().avaide);
        EXPECT_THAT(Where(), IsNear(start)) << "before he can have reacted";
        ASSERT_TRUE(RunUntil([] { return !Opponent().avaide; }, 4s));
        EXPECT_EQ(Where().x < start.x - 1.4f, dodges);
    }
}

TEST_F(OpponentTest, HeDodgesOutOfACoverThatHasCollapsed) {
    StartQuietDuel(Base({}), Base({{kSandbags, 4, -5}}));
    Opponent().GetDmg(10, kZero);
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Opponent().usedDef); }, 5s));
    // The cover is broken after he has taken it, so the dodge has to start from a place that no
    // longer shelters him.
    Opponent().usedDef->GetHit(1000);
    const Vec3 start = Where();
    Hub().e_granadeDrop.Raise(5, start + kRight, 1);
    ASSERT_TRUE(RunUntil([] { return !Opponent().avaide; }, 4s));
    EXPECT_GT(Distance(Where(), start), 1.0f);
}

TEST_F(OpponentTest, AWalkThatGetsNowhereIsGivenUp) {
    StartQuietDuel(Base({}), Base({{kSandbags, 40, 0}}));
    Hub().e_granadeDrop.Raise(5, Where() + kRight, 1);
    // The flag must clear without help when the walk does not arrive; if it stayed up, he would be
    // stuck avoiding for the rest of the duel.
    EXPECT_TRUE(RunUntil([] { return !Opponent().avaide; }, 12s));
    EXPECT_FALSE(Opponent().usedDef);
}

TEST_F(OpponentTest, BadlyHurtWithoutAMainBuildingHeKeepsMoving) {
    // The id -1 leaves him without grenades, so his throws cannot end the duel during the long run
    // below.
    StartDuel(Base({}), Base({}, {-1}));
    Opponent().hp = 10;
    Opponent().distance = 0;
    Run(40s);
    // Sampled after forty seconds, so movement from the start of the duel does not count.
    const Vec3 before = Where();
    EXPECT_TRUE(RunUntil([&] { return Distance(Where(), before) > 1; }, 10s));
}

TEST_F(OpponentTest, ABlastThatKillsHimCountsButEarnsNothingAndEndsTheAimAtHim) {
    StartQuietDuel(Base({}), Base({}));
    MoveFighter(Where() - kForward * 10);
    Attack().RefindTarget();
    ASSERT_TRUE(Attack().myTarget);
    Opponent().hp = 30;
    // At a distance of 4 the blast takes about 25 of his 30 points, and Explode reports no kill.
    // The next one, right on him, finishes the remaining 5 and returns true.
    EXPECT_FALSE(Explode(Where() + kRight * 4));
    EXPECT_NEAR(Opponent().hp, 5, 0.01f);
    EXPECT_TRUE(Explode(Where()));

    EXPECT_EQ(Record().killTotal, 1);
    EXPECT_EQ(Record().playerExp, 0);
    EXPECT_FALSE(Attack().myTarget);
    // Both calls run with an empty target and have to cope with it.
    Attack().PrepareScopre();
    Attack().TrowLogic(true);
}

TEST_F(OpponentTest, StunnedHeThrowsNothing) {
    StartDuel(Base({}), Base({}));
    // Endless hit points for the player and a speed of 0 for the opponent keep the duel going at a
    // fixed distance, so the stun is what holds back his throws.
    Fighter().hp = kEndlessHp;
    Opponent().agent->speed = 0;
    MoveFighter({0, 0, 10});
    Opponent().Stun(kZero, 8);
    // The stun lasts 8 seconds, so this window closes just before its end. The next one starts
    // there and must see a throw, which shows that he was able to throw from this spot.
    EXPECT_FALSE(RunUntil([] { return FlyingGrenades() > 0; }, 7.9s));
    EXPECT_TRUE(RunUntil([] { return FlyingGrenades() > 0; }, 10s));
}

}  // namespace
}  // namespace tolvane
