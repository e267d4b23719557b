/*
 * Checks the terrain and what is laid out on it: heights and water, distances to a course,
 * scattered trees, rows of fence, and decals on slopes, bridges and inlays. The fixture builds one
 * piece of ground centred on x = 100, and most scene tests put their objects on it and compare the
 * result with the ground's own answers. Numbers in the scene texts are relative to the position
 * given there.
 */
#include "engine/models/Ground.h"
#include "engine/models/Model.h"
#include "engine/models/Row.h"
#include "engine/models/Scatter.h"
#include "tests/support/SceneTest.h"

namespace tolvane::engine {
namespace {

class GroundTest : public SceneTest {
protected:
    /// A path along x = 100, a river along z = 10, and a hill at (110, -10).
    const Ref<Ground> ground = Build<Ground>(R"(
position: [100, 0, 0]
components:
  Ground:
    from: [-20, -20]
    to: [20, 20]
    roughness: 0.3
    paths: [{ points: [[0, -20], [0, 20]], width: 4 }]
    rivers: [{ points: [[-20, 10], [20, 10]], width: 4 }]
    rises: [{ points: [[10, -10]], width: 4, height: 5, slope: 4 }])");
};

TEST_F(GroundTest, IsLevelOnPathsSunkUnderRiversAndRaisedOnRises) {
    // Half a unit from the middle of a path 4 wide, so exactly level in spite of the roughness;
    // the hilltop below may differ by that 0.3.
    EXPECT_EQ(ground->HeightAt({100.5f, 0, -3.3f}), 0.0f);
    EXPECT_NEAR(ground->HeightAt({110, 0, -10}), 5.0f, 0.3f);
    EXPECT_LT(ground->HeightAt({105, 0, 10}), ground->Surface().HeightAt({105, 10}) - 0.5f);
    // The river is 4 wide about z = 10, so its edge is at z = 12.
    EXPECT_TRUE(ground->IsWater({87, 0, 11.9f}));
    EXPECT_FALSE(ground->IsWater({87, 0, 12.1f}));
    // Measured from the path's edge: 5 from the middle less half the width, 2.
    EXPECT_NEAR(ground->DistanceToPath({105, 0, 0}, 10), 3.0f, 1e-3f);
    // Height plays no part in the search, only whether the point is within 20 of the centre in x
    // and z.
    EXPECT_EQ(Ground::At({81, 50, 19}), ground);
    EXPECT_FALSE(Ground::At(kZero));
}

TEST(CourseTest, TheQuickSearchesAgreeWithTheThoroughOne) {
    const Course course(std::array<Vec2, 5>{{{0, 0}, {30, 5}, {31, 9}, {-5, 14}, {10, 40}}}, 3.0f);
    RandomStream random(1);
    for (int i = 0; i < 500; ++i) {
        const Vec2 point{random.Range(-10.0f, 40.0f), random.Range(-10.0f, 45.0f)};
        const Course::Nearest nearest = course.Find(point);
        EXPECT_FLOAT_EQ(course.DistanceWithin(point, 4.0f), std::min(nearest.distance, 4.0f));
        // The limited search is compared only where the course is within its limit.
        if (nearest.distance < 4.0f) {
            const Course::Nearest within = course.FindWithin(point, 4.0f);
            EXPECT_EQ(within.along, nearest.along);
            EXPECT_EQ(within.across, nearest.across);
        }
    }
    // Distances count from the edge and are negative inside, so a point on the middle line gives
    // minus half the width of 3.
    EXPECT_NEAR(course.Find({31, 9}).distance, -1.5f, 1e-4f);

    // A row at a time, as a map is painted.
    for (float y = -10.0f; y < 45.0f; y += 0.7f) {
        std::vector<Vec2> row;
        for (float x = -10.0f; x < 40.0f; x += 0.45f) {
            row.push_back({x, y});
        }
        // Filled with the limit beforehand, so points farther off than 4 end up at 4, as
        // DistanceWithin has it.
        std::vector<float> distances(row.size(), 4.0f);
        course.Lower(row, 4.0f, distances);
        for (std::size_t i = 0; i < row.size(); ++i) {
            ASSERT_EQ(distances[i], course.DistanceWithin(row[i], 4.0f)) << row[i].x << ", " << y;
        }
    }
}

TEST_F(GroundTest, AScatterKeepsItsRulesAndLeavesTheGamesRandomNumbersAlone) {
    // Building the scatter and asking for its spots again must not draw from the shared stream, or
    // adding trees would change everything random that comes after.
    const std::uint64_t stateBefore = Random().State();
    const auto scatter = Build<Scatter>(R"(
position: [100, 0, 0]
components:
  Scatter: { templates: [{ name: Tree }], from: [-19, -19], to: [19, 19], count: 80, spacing: 2, clear: 1,
             keepOff: [{ points: [[-10, -10]], width: 10 }] })");

    ASSERT_EQ(scatter->transform->ChildCount(), 80);
    // Worked out a second time, the spots must be the same and in the same order as the children.
    const std::vector<Placer::Spot> again = scatter->Spots();
    for (int i = 0; i < 80; ++i) {
        const Vec3 place = scatter->transform->Child(i)->Position();
        EXPECT_THAT(place, IsNear(again[i].position));
        EXPECT_NEAR(place.y, ground->HeightAt(place), 1e-3f);
        // Half the path's width, 2, plus the clearance of 1; the river at z = 10 keeps the same
        // distance.
        EXPECT_GE(std::abs(place.x - 100), 3.0f);
        EXPECT_GE(std::abs(place.z - 10), 3.0f);
        // The spot to keep off is at (-10, -10) from x = 100, and its width of 10 makes a radius
        // of 5.
        EXPECT_GE(Distance(XZ(place), {90, -10}), 5.0f);
        // The one spot nearer than the spacing of 2 is the tree itself.
        EXPECT_EQ(
            std::ranges::count_if(again, [&](auto& other) { return Distance(other.position, place) < 2; }),
            1);
    }
    EXPECT_EQ(Random().State(), stateBefore);
}

TEST_F(GroundTest, ARowRunsAlongItsLineAndLeavesAGapForThePath) {
    const auto row = Build<Row>(R"(
components:
  Row: { models: [props/fence], points: [[94, 0], [106, 0], [106, 4]], curved: false, step: 2, clear: 0 })");
    std::vector<Prop> props;
    row->AddScenery(props);

    // Pieces 2 long are centred at x = 95, 97, 99, 101, 103 and 105, then at z = 1 and 3 after the
    // corner. The path from 98 to 102 takes out 99 and 101, which leaves six.
    ASSERT_EQ(props.size(), 6U);
    EXPECT_THAT(props[1].placement.origin.Flat(), IsNear({97, 0, 0}));
    EXPECT_THAT(props[2].placement.origin.Flat(), IsNear({103, 0, 0}));
    EXPECT_THAT(props[2].placement.x, IsNear(kRight));
    // Past the corner the line runs towards +z, and the piece's own x axis turns with it.
    EXPECT_THAT(props[5].placement.x, IsNear(kForward));
}

TEST_F(GroundTest, ADecalLiesOnSlopesAndOnBridges) {
    Build("{ position: [100, 0, 10], components: { Model: { model: buildings/bridge, still: true } } }");
    DrawList list;
    // Returns a reference into the one list, so a result has to be used before the next call lays
    // another decal.
    const auto lay = [&](Vec3 center) -> const Batch& {
        list.Begin({.position = center + kUp * 40, .rotation = Quat::Euler({90, 0, 0})}, kDown);
        Drawable::DrawAll(kAllLayers, list);
        list.AddDecal({.center = center, .yaw = 30, .size = {2, 3}});
        list.End();
        return list.GetBatch(DrawList::Pass::decals);
    };

    const Batch& onSlope = lay({106.5f, 2, -10});
    float area = 0.0f;
    // The decal's vertices come in threes, one triangle after another, without indices.
    for (std::size_t i = 0; i < onSlope.vertices.size(); i += 3) {
        const auto corner = [&](std::size_t k) { return onSlope.vertices[i + k].position; };
        const Vec3 middle = (corner(0) + corner(1) + corner(2)) / 3;
        EXPECT_NEAR(middle.y, ground->HeightAt(middle), 0.03f);
        // The y part of the cross product is twice the area seen from above, so the sum is 2 * 3 =
        // 6 however steep the ground is. Gaps or overlaps between triangles would change it.
        area += Cross(corner(1) - corner(0), corner(2) - corner(0)).y / 2;
    }
    EXPECT_NEAR(area, 6.0f, 0.01f);

    const auto isOnDeck = [](const PackedVertex& vertex) { return vertex.position.y > 0.1f; };
    EXPECT_TRUE(std::ranges::any_of(lay({100, 0, 10}).vertices, isOnDeck));
    // Ten units along the river there is no bridge, so nothing may float at deck height.
    EXPECT_TRUE(std::ranges::none_of(lay({90, 0, 10}).vertices, isOnDeck));
}

TEST_F(GroundTest, AFigureCastsOneSpotAndAnInlayTakesADecalOnceOnItsTop) {
    // Level ground of its own, away from the fixture's.
    const HeightGrid level{
        .origin = {-20, -20}, .columns = 41, .rows = 41, .heights = std::vector(41 * 41, 0.0f)};
    for (const float x : {0.0f, 0.9f, 12.0f}) {
        Build(Concat("{ position: [", x, ", 0, 0], components: { Model: { model: props/crate } } }"));
    }
    Build("{ position: [0, 0, -12], components: { Model: { model: fortress/mosaic } } }");
    DrawList list;
    list.Begin({.position = {0, 40, -4}, .rotation = Quat::Euler({90, 0, 0})}, kDown, true);
    list.AddSurface(level);
    Drawable::DrawAll(kAllLayers, list);
    list.AddDecal({.center = {1, 0, -12}, .size = {2, 2}});
    list.End();

    // The two touching crates share a spot, the lone one has its own, and the decal on the badge lies once,
    // above its highest layer: three level quads.
    const std::vector<PackedVertex>& laid = list.GetBatch(DrawList::Pass::decals).vertices;
    // Three quads of 6 vertices. This has to stop the test on failure, since taking the first or
    // last six of a shorter span is undefined.
    ASSERT_EQ(laid.size(), 18U);
    const auto [left, right] = std::ranges::minmax(
        std::span(laid).first(6), {}, [](const PackedVertex& vertex) { return vertex.position.x; });
    // One spot must reach past both crates, at x = 0 and 0.9, to show that it is shared.
    EXPECT_LT(left.position.x, -1.2f);
    EXPECT_GT(right.position.x, 2.1f);
    EXPECT_TRUE(std::ranges::all_of(std::span(laid).last(6), [](const PackedVertex& vertex) {
        return std::abs(vertex.position.y - 0.11f) < 0.005f;
    }));
}

}  // namespace
}  // namespace tolvane::engine
