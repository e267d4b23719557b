/*
 * Runs the animators of the thrower and gunner templates by setting their parameters and stepping
 * frames. The tests then read the state name, the height of the head or the direction of the
 * muzzle. Parameters take effect in the step that follows them, so each check comes after one.
 */
#include "apps/allocations/Allocations.h"
#include "engine/animation/Animator.h"
#include "tests/support/SceneTest.h"

namespace tolvane::engine {
namespace {

class SoldierTest : public SceneTest {
protected:
    static Ref<Animator> Thrower() { return Template<Animator>::Named("soldiers/thrower").Spawn(); }

    static Ref<Animator> Gunner() {
        const auto gunner = Template<Animator>::Named("soldiers/gunner").Spawn();
        // The rifle hangs from the hand, so its muzzle moves with the arm's pose.
        Template<>::Named("guns/rifle").Spawn(gunner->transform->Find("HandR"));
        return gunner;
    }

    static float HeadHeight(Ref<Animator> soldier) { return soldier->transform->Find("Head")->Position().y; }
};

TEST_F(SoldierTest, ACaptiveCheersWhileBeingFreedAndNeverAgainOnceOnTheMove) {
    const auto ally = Thrower();
    const struct {
        int stage;
        float forward;
        // One animator goes through these in order, and the order matters: stage 1 at rest gives
        // Cheer before the first move and Move after it.
        std::string_view state;
    } story[] = {
        {0, 0, "Captive"}, {1, 0, "Cheer"}, {0, 0, "Captive"}, {1, 0, "Cheer"},
        {1, 0.4f, "Move"}, {1, 0, "Move"},  {99, 0, "Ride"},
    };
    for (const auto& [stage, forward, state] : story) {
        ally->SetInt("Stage", stage);
        ally->SetFloat("Forward", forward);
        Step();
        EXPECT_EQ(ally->StateName(), state);
    }
}

TEST_F(SoldierTest, EveryWayToFallEndsOnTheGroundAndCanBeGotUpFrom) {
    const struct {
        Ref<Animator> soldier;
        int falls;
    } kinds[] = {{Thrower(), 2}, {Gunner(), 4}};
    // In the story above stage 0 holds him captive and 1 makes him cheer, so the falls are tried
    // outside both.
    kinds[0].soldier->SetInt("Stage", -1);
    for (const auto& [soldier, falls] : kinds) {
        for (int fall = 1; fall <= falls; ++fall) {
            soldier->SetInt("Die", fall);
            Run(1s);
            EXPECT_LT(HeadHeight(soldier), 0.6f) << fall;
            soldier->SetInt("Die", 0);
            Run(1s);
            EXPECT_GT(HeadHeight(soldier), 1.3f) << fall;
        }
    }
}

// Shots leave the way the muzzle is turned, so a pose that twisted it would make every gunner miss.
TEST_F(SoldierTest, AnAimedGunsMuzzleLooksStraightBackEvenWhileItFires) {
    const auto gunner = Gunner();
    gunner->SetBool("Aggro", true);
    for (int frame = 0; frame < 100; ++frame) {
        // Fires on frames 1, 8, 15 and so on, so the muzzle is checked both at a shot and in
        // between.
        if (frame % 7 == 1) {
            gunner->SetTrigger("Shoot");
        }
        Step();
        const Transform* muzzle = gunner->transform->Find("Muzzle");
        ASSERT_LT(Angle(muzzle->Forward().Flat(), -kForward), 1) << frame;
        ASSERT_LT(std::abs(muzzle->Position().x), 0.2f) << frame;
    }
}

TEST_F(SoldierTest, AnimatingAllocatesNothing) {
    const auto gunner = Gunner();
    // Lets the first frames do their one-time allocations before the count is taken.
    Step(2);
    const auto before = AllocationCount();
    for (int frame = 0; frame < 100; ++frame) {
        // Integer division makes this -1 for frames 0 to 19, 0 for the next 20, and 3 at the end.
        gunner->SetFloat("Speed", static_cast<float>(frame / 20 - 1));
        gunner->SetBool("Reloading", frame % 30 < 10);
        gunner->SetTrigger("TakeDmg");
        Step();
    }
    EXPECT_EQ(AllocationCount(), before);
}

}  // namespace
}  // namespace tolvane::engine
