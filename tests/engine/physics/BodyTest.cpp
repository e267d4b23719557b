/*
 * Throws balls and drops crates through the physics simulation and checks where they land, how
 * they move between frames and when they rest. Throw builds a ball whose ImpactLog records each
 * collision as it begins; FirstImpact runs frames until that log has an entry and hands back a
 * copy. The log belongs to the ball's entity, so it has to be read before the entity is destroyed.
 * Some tests also count allocations and the time spent in Bullet, to show that resting bodies cost
 * nothing.
 */
#include "apps/allocations/Allocations.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace tolvane::engine {
namespace {

constexpr float kBallRadius = 0.12f;

class ImpactLog final : public Component, public CollisionListener {
public:
    void OnCollisionEnter(const Collision& collision) override {
        // Recorded before the event is raised, so a subscriber already finds this impact in the
        // list, and it stays recorded if the subscriber takes the ball apart.
        impacts.push_back(collision);
        e_impact.Raise();
    }

    List<Collision> impacts;
    Event<> e_impact;
};

class BodyTest : public PhysicsTest {
protected:
    static Ref<Body> Throw(Vec3 from, Vec3 velocity) {
        const Ref<Entity> ball = Entity::Create("Ball");
        ball->SetLayer(Layer::Named("Grenade"));
        ball->transform->SetPosition(from);
        ball->Add<SphereCollider>()->SetRadius(kBallRadius);
        ball->Add<ImpactLog>();
        const Ref<Body> body = ball->Add<Body>();
        body->SetVelocity(velocity);
        return body;
    }

    // Refers to the list inside the component, so it holds no longer than the ball's entity does.
    static const List<Collision>& Impacts(Ref<Body> body) { return body->entity->Get<ImpactLog>()->impacts; }

    Collision FirstImpact(Ref<Body> body) {
        // The limit is long because slow motion stretches flights: at a scale of 0.05, one second
        // of falling takes twenty.
        EXPECT_TRUE(RunUntil([&] { return !Impacts(body).empty(); }, 100s));
        return Impacts(body)[0];
    }
};

TEST_F(BodyTest, AThrowLandsWhereTheFormulaSays) {
    const float angle = Radians(55.0f);
    for (const float scale : {1.0f, 0.05f}) {
        for (const float range : {3.0f, 12.0f, 30.0f}) {
            SetSlowMotion(scale);
            // The range of a throw is speed² * sin(2 * angle) / gravity, solved here for the
            // speed. With a gravity of 9.81, a range of 12 needs about 11.2.
            const float speed = std::sqrt(range * -kGravity.y / std::sin(2 * angle));
            // Starts 0.03 clear of the ground, since touching it at launch would be recorded as
            // the first impact.
            const Ref<Body> ball =
                Throw({0, kBallRadius + 0.03f, 0}, Vec3{0, std::sin(angle), std::cos(angle)} * speed);
            const Collision landing = FirstImpact(ball);
            EXPECT_EQ(landing.other, ground);
            EXPECT_THAT(landing.point, IsNear({0, 0, range}, 0.2f)) << "at scale " << scale;
            EXPECT_THAT(landing.normal, IsNear(kUp));
            // The ball hardly bounces: what is left of its upward or downward speed is small.
            EXPECT_NEAR(ball->Velocity().y, 0.0f, 1.0f);
            ball->entity->Destroy();
        }
    }
}

TEST_F(BodyTest, NoSpeedTakesABallThroughTheGroundOrAThinWall) {
    const auto wall = Build<Collider>(
        "{name: Wall, position: [0, 0, 5], components: {BoxCollider: {size: [9, 20, 0.04]}}}");
    // Growing by a factor gives sixteen speeds from 8 to about 84. At a step of 0.02 seconds the
    // fastest covers 1.7 units at once, far more than the wall's 0.04 or the ball's own 0.24, so
    // checking for overlap after each step would miss both.
    for (float speed = 8.0f; speed < 90.0f; speed *= 1.17f) {
        const Ref<Body> level = Throw({0, 6, 0}, kForward * speed);
        // Set well to the side, clear of the wall and of the other ball.
        const Ref<Body> falling = Throw({24, 8, 1}, kDown * speed);
        EXPECT_EQ(FirstImpact(level).other, wall) << "at " << speed;
        EXPECT_EQ(FirstImpact(falling).other, ground) << "at " << speed;
        Run(200ms);
        EXPECT_LT(level->transform->Position().z, 5.0f) << "at " << speed;
        const Vec3 fallen = falling->transform->Position();
        // A ball at rest has its centre one radius above the ground; sinking in by up to half of
        // that is allowed.
        EXPECT_GT(fallen.y, ground->ClosestPoint(fallen).y + kBallRadius / 2) << "at " << speed;
        level->entity->Destroy();
        falling->entity->Destroy();
    }
}

TEST_F(BodyTest, AThrowPassesItsThrowerOnlyUntilItIsHidden) {
    const auto thrower = Build<Collider>(
        "{name: Thrower, layer: Character, position: [0, 1, 1], components: {CapsuleCollider: {}}}");
    const Ref<Body> ball = Throw(kUp, kForward * 15);
    Physics::Raycast({}, 1.0f);  // Makes physics aware of the ball before it is told about the thrower.
    ball->PassThrough(thrower->entity);
    EXPECT_EQ(FirstImpact(ball).other, ground);

    // Hiding the ball makes it forget both its speed and whom it passes through, so the same throw
    // now hits the thrower.
    ball->entity->SetActive(false);
    ball->entity->SetActive(true);
    // The log survives hiding, and FirstImpact would otherwise return the old landing.
    ball->entity->Get<ImpactLog>()->impacts.clear();
    EXPECT_EQ(ball->Velocity(), kZero);
    ball->transform->SetPosition(kUp);
    ball->SetVelocity(kForward * 15);
    EXPECT_EQ(FirstImpact(ball).other, thrower);
}

TEST_F(BodyTest, ItMovesEvenlyFromFrameToFrameAtAnyRate) {
    const struct {
        float rate, scale, step;
    } cases[] = {{30, 1, 0.02f}, {44, 1, 0.02f}, {60, 1, 0.02f}, {60, 0.05f, 0.001f}, {44, 0.05f, 0.02f}};
    for (const auto& [rate, scale, step] : cases) {
        frameTime = 1 / rate;
        Clock::SetScale(scale);
        Clock::SetFixedStep(step);
        // High enough to stay in the air throughout, so nothing disturbs its speed along z.
        const Ref<Body> ball = Throw({0, 50, 0}, kForward * 10);
        Run(1s);
        for (int frame = 0; frame < 40; ++frame) {
            const float before = ball->transform->Position().z;
            Step();
            ASSERT_NEAR(ball->transform->Position().z - before, 10 * scale / rate, 1e-3f)
                << rate << " " << scale;
        }
    }
}

TEST_F(BodyTest, ImpulsesCountMassAndLeverAndSpinIsCapped) {
    const auto body = Build<Body>("{name: Crate, position: [0, 9, 0], components: {Body: {mass: 2}}}");
    body->AddImpulseAt(kForward, {0.5f, 9, 0});
    // The collider comes after the impulse on purpose: the spin depends on the shape, so it has to
    // be worked out with the shape the body has when the step runs.
    body->entity->Add<BoxCollider>();
    EXPECT_THAT(body->Velocity(), IsNear(kForward / 2));
    Step();
    // A push of 1 at a lever of 0.5 gives an angular impulse of -0.5 about y. A unit cube of mass
    // 2 has an inertia of 2 * (1 + 1) / 12 = 1/3, and -0.5 divided by that is -1.5.
    EXPECT_THAT(body->AngularVelocity(), IsNear({0, -1.5f, 0}, 0.01f));

    // Uncapped, this would add 25 * 3 = 75 radians a second.
    body->AddAngularImpulse(kRight * 25);
    Step();
    EXPECT_NEAR(body->AngularVelocity().Length(), Body::kFastestSpin, 0.02f);
    EXPECT_THROW(body->AddImpulse(kUp * kInfinity), std::domain_error);
}

TEST_F(BodyTest, ItSleepsAtNoCostUntilItsSupportGoes) {
    const auto table = Build("{name: Table, components: {BoxCollider: {size: [4, 4, 4]}}}");
    const auto crate = Build<Body>(
        "{name: Crate, position: [0, 3, 0], rotation: [20, 0, 10], components: {Body: {}, BoxCollider: {}}}");
    ASSERT_TRUE(RunUntil([&] { return crate->IsSleeping(); }, 4s));
    // The table's top is at 2 and the crate's centre half a unit higher, so it has settled flat
    // despite its tilted start.
    EXPECT_NEAR(crate->transform->Position().y, 2.5f, 0.03f);

    const auto timeBefore = Physics::TimeInBullet();
    const auto allocationsBefore = AllocationCount();
    Run(1s);
    // Exactly equal: with all bodies asleep, Bullet is not run at all.
    EXPECT_EQ(Physics::TimeInBullet(), timeBefore);
    EXPECT_EQ(AllocationCount(), allocationsBefore);

    // Nothing touches the crate itself, so losing its support has to wake it.
    table->Destroy();
    Run(2s);
    EXPECT_NEAR(crate->transform->Position().y, 0.5f, 0.03f);
}

TEST_F(BodyTest, SleepingAndKinematicBodiesStayWhereTheyArePut) {
    const Ref<Body> sleeper = Throw({0, 5, 0}, kUp);
    const Ref<Body> frozen = Throw({2, 5, 0}, kUp);
    Throw({4, 90, 0}, kZero);  // Keeps the simulation running.
    Step(3);
    sleeper->Sleep();
    frozen->SetKinematic(true);
    // Moved by hand after becoming kinematic, and the simulation must neither pull it back nor let
    // it fall.
    frozen->transform->SetPosition({2, 7, 0});
    Step();
    const Vec3 asleepAt = sleeper->transform->Position();
    Run(1s);
    EXPECT_EQ(sleeper->transform->Position(), asleepAt);
    EXPECT_EQ(frozen->transform->Position(), (Vec3{2, 7, 0}));

    sleeper->WakeUp();
    frozen->SetKinematic(false);
    // Both drop straight down from where they were held, so neither has gained any sideways
    // motion.
    EXPECT_THAT(FirstImpact(sleeper).point, IsNear(kZero, 0.01f));
    EXPECT_THAT(FirstImpact(frozen).point, IsNear({2, 0, 0}, 0.01f));
    Run(2s);
    EXPECT_EQ(Impacts(sleeper).Count(), 1) << "lying on the ground is one collision";
}

TEST_F(BodyTest, AListenerMayChangeAnythingFromInsideACollision) {
    Ref<Body> spawned;
    const Ref<Body> ball = Throw(kUp, kZero);
    // Dropped from the same height, so it would land together with the first ball. Its empty log
    // shows that switching it off in the callback also holds back its own collision.
    const Ref<Body> twin = Throw(kUp + kRight, kZero);
    // Kept separately because the callback removes the body, after which ball no longer leads to
    // the entity.
    const Ref<Entity> prop = ball->entity;
    prop->Get<ImpactLog>()->e_impact.Subscribe(prop.Get(), [&] {
        twin->entity->SetActive(false);
        prop->Get<Collider>()->Remove();
        ball->Remove();
        spawned = Throw({5, 1, 0}, kZero);
        // The new ball must be found at once, even though the collision is still being reported.
        EXPECT_TRUE(Physics::Raycast({{5, 9, 0}, kDown}, 20, LayerMask::Of("Grenade")));
    });
    Run(2s);
    EXPECT_FALSE(ball);
    EXPECT_TRUE(Impacts(twin).empty());
    EXPECT_EQ(Impacts(spawned).Count(), 1);
}

}  // namespace
}  // namespace tolvane::engine
