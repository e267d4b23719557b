/*
 * Pins down the conventions of the maths, number, random, event and pool helpers with small fixed
 * cases: which way turns go, what degenerate input gives, how halves round, and what happens when
 * a listener or a pooled entity vanishes midway. The pool test alone needs a scene, whose step
 * clears away destroyed entities.
 */
#include "engine/base/ObjectPool.h"
#include "tests/support/SceneTest.h"

namespace tolvane::engine {
namespace {

TEST(SpaceTest, EulerAnglesTurnAboutZThenXThenYInALeftHandedSpace) {
    EXPECT_THAT(Quat::Euler({0, 90, 0}) * kForward, IsNear(kRight));
    EXPECT_THAT(Quat::Euler({90, 0, 0}) * kForward, IsNear(kDown));
    EXPECT_THAT(Quat::Euler({0, 0, 90}) * kRight, IsNear(kUp));
    // Z takes right to up, X takes up to forward and Y takes forward to right; any other order of
    // the three ends elsewhere.
    EXPECT_THAT(Quat::Euler({90, 90, 90}) * kRight, IsNear(kRight));
    EXPECT_THAT(Quat::LookRotation({1, 1, 0}) * kForward, IsNear(Vec3{1, 1, 0}.Normalized()));
}

TEST(SpaceTest, EulerAnglesReadBackWithinAQuarterTurnOfLevel) {
    // Angles read back from 0 up, so -10 becomes 350. Pitch 180 with yaw 40 is the same attitude
    // as yaw 220 with roll 180.
    const struct {
        Vec3 set, read;
    } cases[] = {
        {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}}, {{180, 40, 0}, {0, 220, 180}}};
    for (const auto& [set, read] : cases) {
        EXPECT_THAT(Quat::Euler(set).EulerAngles(), IsNear(read, 0.01f));
    }
    // Looking straight down, yaw and roll turn about one axis, so the rotations are compared and
    // not their numbers.
    const Quat straightDown = Quat::Euler({90, 30, 10});
    EXPECT_NEAR(Angle(Quat::Euler(straightDown.EulerAngles()), straightDown), 0.0f, 0.1f);
}

TEST(SpaceTest, WhatHasNoDirectionGivesNoNaN) {
    EXPECT_EQ((Vec3{1e-6f, 0, 0}.Normalized()), kZero);
    EXPECT_EQ(Quat::LookRotation(kZero), Quat{});
    EXPECT_THAT(Quat::LookRotation(kUp) * kForward, IsNear(kUp));
    EXPECT_THAT(Quat::FromTo(kUp, kDown) * kUp, IsNear(kDown));
}

TEST(NumberTest, TextsAndRoundingFollowTheRules) {
    EXPECT_EQ(ToText(0.1f * 3 * 100), "30");
    EXPECT_EQ(ToText(1.25f), "1.25");
    EXPECT_EQ(Fixed(3.5f), "4");
    EXPECT_EQ(Fixed(2.5f), "3");
    EXPECT_EQ(Fixed(-0.25f, 1), "-0.3");
    // Halves go to the even neighbour here, whereas Fixed takes them away from zero.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(3.5), 4);
    // A plain cast of either value would be undefined behaviour.
    EXPECT_EQ(TruncateToInt(1e30), std::numeric_limits<int>::max());
    EXPECT_EQ(TruncateToInt(std::nan("")), 0);
    // Inserted text is not searched again, or this would give "b and b".
    EXPECT_EQ(Substitute("{1} and {0}", std::array<std::string, 2>{"{1}", "b"}), "b and {1}");
}

TEST(RandomTest, WholeRangesLeaveOutTheUpperBoundAndASeedRepeats) {
    RandomStream stream(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        seen.insert(stream.Range(-2, 2));
    }
    EXPECT_THAT(seen, testing::ElementsAre(-2, -1, 0, 1));
    EXPECT_EQ(RandomStream(7).Bits(), RandomStream(7).Bits());
    EXPECT_NE(RandomStream(7).Bits(), RandomStream(8).Bits());
}

TEST(EventTest, MayBeJoinedAndLeftWhileItIsRaised) {
    Event<> event;
    Object first;
    auto second = std::make_unique<Object>();
    Object late;
    std::string heard;
    event.Subscribe(&first, [&] {
        heard += "1";
        second.reset();
        // The handler still uses its captures after leaving, so it must outlive its own
        // subscription until it returns.
        event.Unsubscribe(&first);
        event.Subscribe(&late, [&] { heard += "L"; });
    });
    event.Subscribe(second.get(), [&] { heard += "2"; });
    event.Raise();
    event.Raise();
    // Had the late listener been heard in the raise that added it, this would be "1LL".
    EXPECT_EQ(heard, "1L");
}

using PoolTest = SceneTest;

TEST_F(PoolTest, ReusesUpToItsSizeAndSkipsWhatWasDestroyed) {
    ObjectPool<Entity> pool({.make = [] { return Entity::Create("pooled"); },
                             .onGet = [](Entity& entity) { entity.SetActive(true); },
                             .onRelease = [](Entity& entity) { entity.SetActive(false); },
                             .onDiscard = [](Entity& entity) { entity.Destroy(); }},
                            2);
    const std::array taken{pool.Get(), pool.Get(), pool.Get()};
    // The repeated release must not count; the third entity finds the pool full and is discarded.
    for (const Ref<Entity>& entity : {taken[0], taken[0], taken[1], taken[2]}) {
        pool.Release(entity);
    }
    taken[1]->Destroy();
    Step();
    EXPECT_FALSE(taken[2]);
    EXPECT_EQ(pool.Get(), taken[0]);
    EXPECT_NE(pool.Get(), taken[0]);
}

}  // namespace
}  // namespace tolvane::engine
