/*
 * Drives walking agents over the field of NavigationTest, frame by frame, and checks where they
 * are, how fast they go and how far they have left. Place puts a walker on the mesh,
 * SetDestination plans its way, and Run, Step or Arrives lets time pass, since an agent walks as
 * frames go by. The gate on the bridge, inherited from the fixture, starts closed, so tests that
 * need the far bank open it themselves.
 */
#include "apps/allocations/Allocations.h"
#include "engine/navigation/NavAgent.h"
#include "tests/engine/navigation/NavigationTest.h"

namespace tolvane::engine {
namespace {

class NavAgentTest : public NavigationTest {
protected:
    static Ref<NavAgent> Place(Vec3 position) {
        const Ref<NavAgent> agent = Entity::Create("Walker")->Add<NavAgent>();
        agent->speed = 4.0f;
        EXPECT_TRUE(agent->Warp(position));
        return agent;
    }

    static Vec3 At(Ref<NavAgent> agent) { return agent->transform->Position(); }

    // Being near enough is not sufficient: the agent must also have come to rest, so a walker
    // still braking inside its stopping distance does not count yet.
    bool Arrives(Ref<NavAgent> agent, Seconds limit = 30s) {
        const auto arrived = [&] {
            return agent->RemainingDistance() <= agent->stoppingDistance && agent->Velocity() == kZero;
        };
        return RunUntil(arrived, limit);
    }
};

TEST_F(NavAgentTest, ItWalksAtItsSpeedFacesTheWayAndArrivesExactly) {
    for (const float rate : {30.0f, 60.0f}) {
        frameTime = 1 / rate;
        const Ref<NavAgent> agent = Place(kZero);
        // Slow enough that after one second the agent has turned 60 of the 90 degrees towards +x,
        // while it already moves that way at full speed.
        agent->angularSpeed = 60.0f;
        ASSERT_TRUE(agent->SetDestination({12, 0, 0}));
        EXPECT_FLOAT_EQ(agent->RemainingDistance(), 12.0f);
        Run(1s);
        EXPECT_THAT(agent->Velocity(), IsNear(kRight * 4));
        EXPECT_NEAR(agent->transform->EulerAngles().y, 60.0f, 2.5f);
        // At speed 4 the 12 units take 3 seconds, and 1 has passed, so 0.4 seconds remain for
        // speeding up and braking.
        ASSERT_TRUE(Arrives(agent, 2.4s));
        EXPECT_THAT(At(agent), IsNear({12, 0, 0}, 0.002f));
        // Left in place, it would stand on the next walker's destination.
        agent->entity->Destroy();
    }
}

TEST_F(NavAgentTest, ItStopsWithinItsStoppingDistanceAndWhenTold) {
    const Ref<NavAgent> agent = Place(kZero);
    agent->stoppingDistance = 2.0f;
    agent->SetDestination({10, 0, 0});
    Run(1s);
    agent->isStopped = true;
    // Read before another frame runs, so the agent may not glide on after being stopped.
    const Vec3 held = At(agent);
    Run(1s);
    EXPECT_EQ(At(agent), held);
    EXPECT_EQ(agent->Velocity(), kZero);
    // The destination outlives the stop; nobody sets it again.
    agent->isStopped = false;
    ASSERT_TRUE(Arrives(agent));
    EXPECT_NEAR(At(agent).x, 8.15f, 0.15f);

    agent->SetDestination(kZero);
    Run(500ms);
    const Vec3 here = At(agent);
    // A destination underfoot must end the walk at once, without coasting on.
    agent->SetDestination(here);
    Run(500ms);
    EXPECT_THAT(At(agent), IsNear(here));
}

TEST_F(NavAgentTest, ItWaitsAtABarredBridgeAndCrossesWhenItOpens) {
    const Ref<NavAgent> agent = Place({15, 0, 5});
    agent->speed = 10.0f;
    // False means that no full path exists, yet the agent sets out for the nearest point it can
    // reach, just short of the gate at z = 20.
    EXPECT_FALSE(agent->SetDestination(kFarBank));
    ASSERT_TRUE(Arrives(agent));
    EXPECT_NEAR(At(agent).z, 19.25f, 0.3f);
    // The agent still wants the far bank, so opening the gate is enough to send it on.
    gate->SetEnabled(false);
    ASSERT_TRUE(Arrives(agent));
    EXPECT_THAT(At(agent), IsNear(kFarBank, 0.01f));
}

TEST_F(NavAgentTest, ItGoesRoundAnObstacleThatAppearsAndGetsOutOfOneOnTopOfIt) {
    const Ref<NavAgent> walker = Place({-10, 0, 0});
    const Ref<NavAgent> stander = Place({0.5f, 0, 0});
    walker->SetDestination({10, 0, 0});
    Run(500ms);
    Build("{name: Wreck, components: {NavObstacle: {size: [3, 2, 6]}}}");
    Step();
    // The wreck reaches to x = 1.5 and covers the stander at 0.5. One frame has to put it outside,
    // with room for its own body.
    EXPECT_GT(At(stander).x, 1.9f);
    for (int frame = 0; frame < 350; ++frame) {
        Step();
        // The wreck's size plus 0.2 on each side, so cutting a corner closely fails too.
        ASSERT_FALSE(Bounds::Around(kZero, {3.4f, 2, 6.4f}).Contains(At(walker)));
    }
    EXPECT_THAT(At(walker), IsNear({10, 0, 0}, 0.01f));
}

TEST_F(NavAgentTest, ItFollowsItsTransformAndStaysPutWhenItCannotWalk) {
    const Ref<NavAgent> agent = Place(kZero);
    agent->SetDestination({10, 0, 0});
    // Moving the transform takes the agent along and keeps its destination: 5 units are left from
    // (10, 0, 5), and the height of 0.5 is dropped to the ground. No frame runs in between.
    agent->transform->SetPosition({10, 0.5f, 5});
    EXPECT_FLOAT_EQ(agent->RemainingDistance(), 5.0f);
    EXPECT_THAT(At(agent), IsNear({10, 0, 5}));

    EXPECT_FALSE(agent->SetDestination({900, 0, 0}));
    // A destination that cannot be reached also discards the earlier one.
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
    EXPECT_FALSE(agent->Warp({90, 0, 0}));
    // The target is on the mesh, but the failed warp has left the agent without a place on it to
    // start from.
    EXPECT_FALSE(agent->SetDestination(kZero));
    agent->SetEnabled(false);
    agent->transform->SetPosition(kUp);
    EXPECT_FALSE(agent->SetDestination(kZero));
    Run(200ms);
    // Once disabled, the agent no longer pulls its transform down to the ground.
    EXPECT_EQ(At(agent), kUp);
}

TEST_F(NavAgentTest, AgentsPassEachOtherWithoutPushingOneWhoStands) {
    const Ref<NavAgent> east = Place({-8, 0, 0});
    const Ref<NavAgent> west = Place({8, 0, 0});
    const Ref<NavAgent> stander = Place({4, 0, 0});
    east->SetDestination(At(west));
    // No frame has run yet, so east is still at its start and the two swap places exactly, with
    // the stander on the line between them.
    west->SetDestination(At(east));
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        for (const auto& [a, b] : {std::pair(east, west), {east, stander}, {west, stander}}) {
            ASSERT_GT(Distance(At(a), At(b)), 0.65f);
        }
    }
    EXPECT_THAT(At(east), IsNear({8, 0, 0}, 0.01f));
    EXPECT_THAT(At(west), IsNear({-8, 0, 0}, 0.01f));
    EXPECT_THAT(At(stander), IsNear({4, 0, 0}));
}

TEST_F(NavAgentTest, ACrowdSqueezesOverTheBridgeAndSettlesWithoutAllocating) {
    gate->SetEnabled(false);
    List<Ref<NavAgent>> crowd;
    for (int index = 0; index < 30; ++index) {
        crowd.push_back(Place({static_cast<float>(index - 15), 0, 10}));
        crowd.back()->SetDestination(kFarBank);
    }
    // The first frame may allocate for planning and for buffers that grow; the count starts after
    // it, and from then on a single allocation fails the test.
    Step();
    const auto allocationsBefore = AllocationCount();
    Run(24s);
    EXPECT_EQ(AllocationCount(), allocationsBefore);
    for (const Ref<NavAgent>& agent : crowd) {
        // Thirty agents cannot share one point, so each must count as arrived where the crowd lets
        // it stand, within 4 units of the goal.
        EXPECT_EQ(agent->RemainingDistance(), 0.0f);
        EXPECT_LT(Distance(At(agent), kFarBank), 4.0f);
        for (const Ref<NavAgent>& other : crowd) {
            ASSERT_TRUE(other == agent || Distance(At(agent), At(other)) > 0.6f);
        }
    }
}

}  // namespace
}  // namespace tolvane::engine
