/*
 * Checks raycasts, linecasts, sphere casts, overlaps, bounds and closest points against a small
 * scene whose answers can be worked out by hand. The fixture adds a turned and stretched box, a
 * ball, a lying capsule and a trigger to the ground of PhysicsTest. No test steps the simulation,
 * so queries must answer from the transforms as they stand. Moving one shape changes the expected
 * numbers in several tests.
 */
#include "engine/models/Model.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace tolvane::engine {
namespace {

using testing::UnorderedElementsAre;

class QueryTest : public PhysicsTest {
protected:
    // The scale stretches the size to 4 by 2 by 1 and the quarter turn swaps x and z, so the box
    // spans x -0.5 to 0.5, y 0 to 2 and z 8 to 12.
    Ref<Collider> box =
        Build<Collider>(R"({name: Box, layer: Obstacles, position: [0, 1, 10], rotation: [0, 90, 0],
        scale: [2, 1, 1], components: {BoxCollider: {size: [2, 2, 1]}}})");
    Ref<Collider> ball = Build<Collider>(
        "{name: Ball, position: [10, 0, 0], components: {SphereCollider: {center: [0, 1, 0], radius: 1}}}");
    Ref<Collider> log = Build<Collider>(
        "{name: Log, position: [-10, 1, 0], components: {CapsuleCollider: {axis: x, height: 6}}}");
    // Lies between the origin and the box, at z 3.5 to 4.5, so a query that counted triggers would
    // answer with it.
    Ref<Collider> zone = Build<Collider>(
        "{name: Zone, position: [0, 1, 4], components: {BoxCollider: {size: [4, 4, 1], isTrigger: true}}}");
};

TEST_F(QueryTest, ARayGivesTheFirstSolidItEnters) {
    // The first direction is 7 long, yet the distance must be 8: it does not depend on the
    // direction's length. The third ray passes 0.6 beside the ball's middle and meets it sqrt(1 -
    // 0.36) = 0.8 above that, at y 1.8. The last starts inside the box, which must then not be
    // reported.
    const struct {
        Ray ray;
        Ref<Collider> collider;
        Vec3 point, normal;
    } cases[] = {
        {{kUp, kForward * 7}, box, {0, 1, 8}, -kForward},
        {{kUp, kRight}, ball, {9, 1, 0}, -kRight},
        {{{10.6f, 900, 0}, kDown}, ball, {10.6f, 1.8f, 0}, {0.6f, 0.8f, 0}},
        {{kUp, -kRight}, log, {-7, 1, 0}, kRight},
        {{{0, 4, 0}, {-1, -1, -1}}, ground, {-4, 0, -4}, kUp},
        {{{30, 10, 0}, kDown}, ground, {30, 3, 0}, kUp},
        {{{0, 1, 10}, kDown}, ground, {0, 0, 10}, kUp},
    };
    for (const auto& [ray, collider, point, normal] : cases) {
        const std::optional<CastHit> hit = Physics::Raycast(ray, 1000);
        ASSERT_TRUE(hit) << collider->entity->name;
        EXPECT_EQ(hit->collider, collider);
        EXPECT_THAT(hit->point, IsNear(point, 0.005f));
        EXPECT_THAT(hit->normal, IsNear(normal, 0.03f));
        EXPECT_NEAR(hit->distance, Distance(ray.origin, point), 0.005f);
    }
    // The mask lets the ray pass the ball. It runs level at y 1, so it must meet the hill where
    // the ground is 1 high.
    const std::optional<CastHit> hillside = Physics::Raycast({kUp, kRight}, 100, LayerMask::Of("Ground"));
    ASSERT_TRUE(hillside);
    EXPECT_NEAR(ground->ClosestPoint(hillside->point + kUp).y, 1.0f, 0.005f);
    EXPECT_LT(hillside->normal.x, -0.2f);
}

TEST_F(QueryTest, CastsThatCannotHitGiveNone) {
    EXPECT_FALSE(Physics::Raycast({kUp, kForward}, 7.9f));
    EXPECT_FALSE(Physics::Raycast({kUp, kForward}, 100, LayerMask::Of("Ground")));
    EXPECT_FALSE(Physics::Raycast({kUp, kZero}, 100));
    EXPECT_FALSE(Physics::Raycast({kUp, kDown}, 0));
    EXPECT_FALSE(Physics::Raycast({kUp * std::nanf(""), kDown}, 5));
    // Starts beyond the ground's edge at x 60, so even an endless ray finds nothing below.
    EXPECT_FALSE(Physics::Raycast({{99, 1, 0}, kDown}, kInfinity));
    EXPECT_FALSE(Physics::Linecast(kUp, kUp));
    EXPECT_FALSE(Physics::Linecast(kUp, {0, 1, 7.9f}));
    EXPECT_TRUE(Physics::Linecast(kUp, {0, 1, 8.1f}));
}

TEST_F(QueryTest, ASphereHitsWhatARayPasses) {
    // The path runs 0.3 beside the box. A radius of 0.5 touches the edge at (0.5, 1, 8) when its
    // centre is sqrt(0.25 - 0.09) = 0.4 short of it, at z 7.6.
    const Ray past{{0.8f, 1, 0}, kForward};
    EXPECT_FALSE(Physics::SphereCast(past, 0.25f, 200, LayerMask::Of("Obstacles")));
    const std::optional<CastHit> hit = Physics::SphereCast(past, 0.5f, 200, LayerMask::Of("Obstacles"));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 7.6f, 0.005f);
    EXPECT_THAT(hit->point, IsNear({0.5f, 1, 8}, 0.02f));
}

TEST_F(QueryTest, OverlapsGoByTheShapeAndNotItsBounds) {
    // The point is within the ball's bounds, but 0.9 * sqrt(3) = 1.56 from its middle and so 0.56
    // from its surface.
    EXPECT_THAT(Physics::OverlapSphere({10.9f, 1.9f, 0.9f}, 0.5f), UnorderedElementsAre());
    EXPECT_THAT(Physics::OverlapSphere({10.9f, 1.9f, 0.9f}, 0.6f), UnorderedElementsAre(ball));
    EXPECT_THAT(Physics::OverlapSphere(kUp, 8.1f), UnorderedElementsAre(ground, box, log));
    EXPECT_THAT(Physics::OverlapSphere(kUp, 8.1f, LayerMask::Of("Obstacles")), UnorderedElementsAre(box));
    // Half sizes: the plank reaches 4 each way. The log's side is 1.5 away in z; turned by 50 the
    // plank comes 4 * cos 50 = 2.6 closer, turned by 75 only about 1.1.
    const Vec3 plank{0.1f, 0.1f, 4.0f};
    EXPECT_THAT(Physics::OverlapBox({-10, 1, 2}, plank, Quat::Euler({0, 50, 0})), UnorderedElementsAre(log));
    EXPECT_THAT(Physics::OverlapBox({-10, 1, 2}, plank, Quat::Euler({0, 75, 0})), UnorderedElementsAre());
}

TEST_F(QueryTest, QueriesSeeChangesMadeThisFrame) {
    const auto below = [](Vec3 point) {
        return Physics::Raycast({point + kUp * 9, kDown}, 20).value().collider;
    };
    const Ref<Entity> carrier = Entity::Create("Carrier");
    ball->transform->SetParent(carrier->transform);
    for (const float z : {-20.0f, -30.0f}) {
        carrier->transform->SetPosition(kForward * z);
        EXPECT_EQ(below({10, 0, z}), ball);
    }
    // The ball ends at x 11 with radius 1, and at x 12 once its scale is doubled.
    EXPECT_EQ(below({11.5f, 0, -30}), ground);
    ball->transform->SetLocalScale(kOne * 2);
    EXPECT_EQ(below({11.5f, 0, -30}), ball);
    ball->entity->SetLayer(Layer::Named("Character"));
    EXPECT_THAT(Physics::OverlapSphere(kZero, 99, LayerMask::Of("Character")), UnorderedElementsAre(ball));
    ball->SetEnabled(false);
    EXPECT_EQ(below({10, 0, -30}), ground);
}

TEST_F(QueryTest, BoundsAndClosestPointsFollowTheTransform) {
    EXPECT_THAT(box->WorldBounds().Size(), IsNear({1, 2, 4}));
    EXPECT_THAT(box->ClosestPoint({5, 5, 11}), IsNear({0.5f, 2, 11}));
    EXPECT_THAT(log->WorldBounds().Size(), IsNear({6, 1, 1}));
    EXPECT_THAT(log->ClosestPoint({-9, 5, 0}), IsNear({-9, 1.5f, 0}));
    EXPECT_EQ(ball->ClosestPoint({10, 1.5f, 0}), (Vec3{10, 1.5f, 0}));
}

TEST_F(QueryTest, ABoxWithoutASizeWrapsTheModelHoweverItIsTurned) {
    const auto gun = Build<Model>("{name: Gun, components: {Model: {model: guns/rifle}}}");
    // Must be read before SetPose: turning the model changes its world bounds, while the
    // collider's size and centre are in the model's own space.
    const Bounds shown = gun->WorldBounds();
    gun->transform->SetPose({3, 4, 5}, Quat::Euler({30, 40, 50}));
    const Ref<BoxCollider> wrapper = gun->entity->Add<BoxCollider>();
    EXPECT_THAT(wrapper->Size(), IsNear(shown.Size()));
    EXPECT_THAT(wrapper->Center(), IsNear(shown.Center()));
}

}  // namespace
}  // namespace tolvane::engine
