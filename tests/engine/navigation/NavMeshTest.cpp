/*
 * Asks the navigation mesh directly, without agents: which point lies nearest, whether a path
 * exists and which corners it has. Stride walks by repeated sampling, IsOnMesh samples with a tiny
 * radius, and Reaches plans a path and leaves it in corners, where each call replaces the last
 * result. Most answers are read straight after a change to the scene, with no frame in between, so
 * the mesh has to catch up when asked.
 */
#include "engine/models/Ground.h"
#include "tests/engine/navigation/NavigationTest.h"

namespace tolvane::engine {
namespace {

class NavMeshTest : public NavigationTest {
protected:
    /// Steps as the player's soldier does, by sampling a little ahead.
    static Vec3 Stride(Vec3 position, Vec3 direction, int steps) {
        // Each result is the start of the next step, so errors add up and show at the end. A step
        // into a barrier is brought back to the nearest walkable point, which is why a stride
        // halts there instead of failing.
        for (int step = 0; step < steps; ++step) {
            position = NavMesh::Sample(position + direction * 0.2f, 3, NavMesh::Area("Humanoid")).value();
        }
        return position;
    }

    static bool IsOnMesh(Vec3 point, std::string_view area = "Humanoid") {
        return NavMesh::Sample(point, 0.05f, NavMesh::Area(area)).has_value();
    }

    bool Reaches(Vec3 from, Vec3 to, std::string_view area = "Humanoid") {
        return NavMesh::CalculatePath(from, to, NavMesh::Area(area), corners);
    }

    List<Vec3> corners;
};

TEST_F(NavMeshTest, StridesCrossTheBridgeOnlyOnceItIsOpen) {
    EXPECT_THAT(Stride(kZero, kForward, 160), IsNear({0, 0, 19.25f}, 0.3f));
    gate->SetEnabled(false);
    // 160 steps of 0.2 make 32, the z of the far bank, so no step may lose any length on the
    // bridge.
    EXPECT_THAT(Stride(kZero, kForward, 160), IsNear(kFarBank, 0.01f));
    EXPECT_LT(Stride({10, 0, 0}, kForward, 160).z, 17.5f) << "the river";
    EXPECT_NEAR(Stride(kZero, kRight, 300).x, 39.5f, 0.3f) << "the edge of the field";
}

TEST_F(NavMeshTest, StridesKeepTheirLineAndTheGroundsHeightOverAHill) {
    const Ref<Ground> ground = Find<Ground>("Ground");
    Vec3 position{-36, 0, -19};
    for (int step = 1; step <= 160; ++step) {
        position = Stride(position, kRight, 1);
        // Progress along x is counted from the start. Snapping to the nearest point of the slope,
        // rather than straight up or down, would shift x a little each step and soon exceed 0.01.
        const Vec3 expected{-36 + 0.2f * static_cast<float>(step), ground->HeightAt(position), -19};
        ASSERT_THAT(position, IsNear(expected, 0.01f));
    }
}

TEST_F(NavMeshTest, WhatCannotBeReachedOrFoundIsNone) {
    EXPECT_FALSE(NavMesh::Sample({50, 0, 0}, 5));
    EXPECT_FALSE(NavMesh::Sample(kUp * 3, 2));
    // Absurd and undefined positions must give an empty result too, as must the mask of 0 below,
    // which admits no area.
    EXPECT_FALSE(NavMesh::Sample(kOne * 1e30f, 100));
    EXPECT_FALSE(NavMesh::Sample(kOne * std::nanf(""), 100));
    EXPECT_FALSE(NavMesh::Sample(kZero, 5, 0));
    EXPECT_THAT(NavMesh::Sample({90, 0, 0}, 100).value(), IsNear({39.5f, 0, 0}, 0.3f));
    EXPECT_FALSE(Reaches(kZero, {90, 0, 0}));
    EXPECT_FALSE(Reaches(kZero, kFarBank));
    // A failed search leaves no corners behind.
    EXPECT_TRUE(corners.empty());

    // With GetNear the same blocked trip succeeds and ends before the gate.
    ASSERT_TRUE(
        NavMesh::CalculatePath(kZero, kFarBank, NavMesh::kAllAreas, corners, NavMesh::IfBlocked::GetNear));
    EXPECT_THAT(corners.back(), IsNear({0, 0, 19.25f}, 0.5f));
    level->SetActive(false);
    EXPECT_FALSE(NavMesh::Sample(kZero, 5));
}

TEST_F(NavMeshTest, APathHasOnlyTheCornersItNeeds) {
    gate->SetEnabled(false);
    ASSERT_TRUE(Reaches({-33, 0, 3}, {31, 0, -27}));
    EXPECT_THAT(corners, testing::ElementsAre(IsNear({-33, 0, 3}), IsNear({31, 0, -27})));
    ASSERT_TRUE(Reaches({30, 0, -30}, {30, 0, 38}));
    // The straight line would be 68 long, but the river forces a detour over the bridge, and about
    // 93 is the length when the path hugs its corners.
    EXPECT_LE(corners.Count(), 6);
    float length = 0.0f;
    for (int index = 1; index < corners.Count(); ++index) {
        length += Distance(corners[index - 1], corners[index]);
    }
    EXPECT_NEAR(length, 93.0f, 1.5f);
}

TEST_F(NavMeshTest, ATankNeedsMoreRoom) {
    Build("{name: Rock, layer: Obstacles, position: [10, 0, 0], components: {SphereCollider: {radius: 2}}}");
    // With the gate open, the width of the bridge alone decides who crosses.
    gate->SetEnabled(false);
    EXPECT_TRUE(Reaches(kZero, kFarBank));
    EXPECT_FALSE(Reaches(kZero, kFarBank, "Tank"));
    EXPECT_TRUE(Reaches(kZero, {-20, 3, -20}, "Tank"));
    EXPECT_FALSE(IsOnMesh({10, 0, 0}));
    // The rock ends at x = 12. Standing 1.2 away is enough for a Humanoid but not for a Tank,
    // which fits at 3.2.
    EXPECT_TRUE(IsOnMesh({13.2f, 0, 0}));
    EXPECT_FALSE(IsOnMesh({13.2f, 0, 0}, "Tank"));
    EXPECT_TRUE(IsOnMesh({15.2f, 0, 0}, "Tank"));
}

TEST_F(NavMeshTest, AnObstacleOfAnySizeCarvesWhereItStandsNow) {
    // At 100 long the wall spans the whole mesh even when turned by 5 degrees. Its NavObstacle
    // names no size, so the collider beside it has to supply one.
    const auto wall = Build(R"({name: Wall, layer: Obstacles, rotation: [0, 5, 0],
        components: {BoxCollider: {size: [100, 2, 1]}, NavObstacle: {}}})");
    const Vec3 south{0, 0, -8};
    const Vec3 north{0, 0, 8};
    for (const char* area : {"Humanoid", "Tank"}) {
        wall->transform->SetPosition(kZero);
        EXPECT_FALSE(Reaches(south, north, area));
        // Its underside is now at 4, high enough to walk beneath.
        wall->transform->SetPosition(kUp * 5);
        EXPECT_TRUE(Reaches(south, north, area));
        // The wall now begins near x = -20, so the way leads round that end and needs a corner
        // between start and goal.
        wall->transform->SetPosition(kRight * 30);
        EXPECT_TRUE(Reaches(south, north, area));
        EXPECT_GT(corners.Count(), 2);
    }
    wall->Destroy();
    Step();
    EXPECT_TRUE(IsOnMesh(kZero));
}

}  // namespace
}  // namespace tolvane::engine
