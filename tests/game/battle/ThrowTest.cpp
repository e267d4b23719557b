/*
 * Checks both ways of throwing: the automatic throw at the nearest target, and the aimed one that
 * goes from PrepareScopre through Scope to TrowLogic or CancelAim. Start equips the grenades,
 * opens the battle and listens for drops, so that the tests can count the throws and compare where
 * the last one was meant to land. Aiming slows the clock, and several tests check that every way
 * out of it puts the time right again. Dummies serve as targets and record the blasts that reach
 * them.
 */
#include "engine/input/Input.h"
#include "game/core/battle/TargetGroup.h"
#include "game/core/player/Granade.h"
#include "tests/game/battle/Dummy.h"
#include "tests/game/support/BattleTest.h"

namespace tolvane {
namespace {

class ThrowTest : public BattleTest {
protected:
    // One number for each grenade button, where -1 leaves the button empty. The equipment has to
    // be chosen before the battle starts.
    void Start(std::initializer_list<int> grenades = {kFrag}) {
        Equip(grenades);
        StartBattle();
        Hub().e_granadeDrop.Subscribe(&Hub(), [this](float radius, Vec3 landing, float /*distance*/) {
            ++throws;
            lastRadius = radius;
            lastLanding = landing;
        });
        Run(1s);
    }

    /// Aims with a drag of so many pixels, spread over a second.
    void Drag(Vec2 pixels) {
        constexpr int kFrames = 60;
        Attack().PrepareScopre();
        for (int frame = 0; frame < kFrames; ++frame) {
            // Each frame gets a sixtieth of the drag, so the aim builds up over frames as it does
            // under a finger.
            Attack().Scope(pixels / kFrames);
            Step();
        }
    }

    static Vec3 Mark() { return Attack().projector->transform->Position(); }

    int throws = 0;
    float lastRadius = 0;
    Vec3 lastLanding;
};

TEST_F(ThrowTest, AnAutomaticThrowLandsNearAStandingTargetAnywhereInRange) {
    Start();
    Fighter().hp = Fighter().maxHp = 1e4f;
    for (const float distance : {1.5f, 3.0f, 6.0f, 9.0f, 12.0f, 15.0f, 16.9f}) {
        // The angle grows with the distance, 75 degrees at 1.5 and 150 at 3, so the throws go in
        // different directions as well.
        const Vec3 position = Quat::AngleAxis(distance * 50, kUp) * kForward * distance;
        const Ref<Dummy> dummy = Dummy::At(position);
        ASSERT_TRUE(RunUntil([&] { return dummy->hits > 0; }, 8s)) << "at " << distance;
        EXPECT_LT((dummy->lastBlast - position).Flat().Length(), 1.6f) << "at " << distance;
        // The old target has to go, and the wait clears the field before the next distance is
        // tried.
        dummy->entity->Destroy();
        Run(6s);
    }
}

// A moving target is led by its movement times its distance over 17, whatever the range: thrown at one that
// moves across the line of the throw, the grenade blows off that line by the same angle at any distance.
// Without the lead in the settings it blows on the line.
TEST_F(ThrowTest, AThrowLeadsAMovingTargetByItsDistanceOverSeventeen) {
    Start();
    Fighter().hp = Fighter().maxHp = 1e4f;
    // The usual range ends at 17, and one of the targets stands at 20.
    Attack().maxTrowDistance = 25;
    constexpr float kAcross = 4;
    // At 8.5 the lead is 4 * 8.5 / 17 = 2 to the side, at 20 it is about 4.7. Divided by the
    // distance, both give 4 / 17, about 0.235.
    const struct {
        float distance;
        bool leads;
        float angle;
    } throws[] = {{8.5f, true, kAcross / 17}, {20, true, kAcross / 17}, {20, false, 0}};
    for (const auto& [distance, leads, angle] : throws) {
        Data().settings->predictionTrow = leads;
        const Ref<Dummy> dummy = Dummy::At(kForward * distance);
        // The dummy stays where it is and only claims to move, so the blast's offset to the side
        // is the lead alone.
        dummy->iMove = kRight * kAcross;
        ASSERT_TRUE(RunUntil([&] { return dummy->hits > 0; }, 8s)) << "at " << distance;
        EXPECT_NEAR(Dot(dummy->lastBlast, kRight) / Dot(dummy->lastBlast, kForward), angle, 0.01f)
            << "at " << distance << (leads ? ", leading" : "");
        dummy->entity->Destroy();
        Run(6s);
    }
}

TEST_F(ThrowTest, TheAutomaticThrowFollowsTheReloadAndEndsWithAStepOrDeath) {
    Start();
    // With so much health it outlives every throw of the test.
    Dummy::At({0, 0, 12}, 1e5f);
    ASSERT_TRUE(RunUntil([&] { return throws == 1; }));
    Run(4.2s);
    EXPECT_EQ(throws, 3);

    Input::PushKey(Key::W, true);
    // This is longer than a reload, as two throws fitted into the 4.2s before, so it is the
    // walking that holds the throw back. Once he stands, the next one follows within a second.
    Run(2.5s);
    Input::PushKey(Key::W, false);
    EXPECT_EQ(throws, 3);
    ASSERT_TRUE(RunUntil([&] { return throws == 4; }, 1s));

    Movement().GetHit(1000, DamageSource::shootFail);
    Run(2.5s);
    EXPECT_EQ(throws, 4);
}

TEST_F(ThrowTest, TheAutomaticThrowLeavesAGrenadeThatIsBeingAimed) {
    Start({kFrag, kShock});
    Dummy::At({0, 0, 12});
    ASSERT_TRUE(RunUntil([&] { return throws == 1; }));
    Run(0.7s);
    Hub().SwitchGranade(1);
    // A drag of nothing still holds the aim, and for the 5 seconds after it no automatic throw may
    // go out.
    Drag({});
    Run(5s);
    EXPECT_EQ(throws, 1);
    Attack().TrowLogic(false);
    Run(3s);
    // The release itself is the second throw, and no automatic one comes right behind it.
    EXPECT_EQ(throws, 2);
}

TEST_F(ThrowTest, TheNearestTargetInRangeIsMarkedAndFramed) {
    Start();
    HoldFire();
    const Ref<FramingGroup> framing = Hub().targetGroup->entity->Get<FramingGroup>();
    const Ref<Dummy> far = Dummy::At({0, 0, 17.5f});
    const Ref<Dummy> near = Dummy::At({0, 0, 9});
    // An ally is closer than either target, but must not be marked.
    Dummy::At({0, 0, 4})->ally = true;
    Run(1.1s);
    EXPECT_TRUE(near->selected && framing->Has(near->transform));

    near->transform->SetPosition({0, 0, 30});
    ASSERT_TRUE(RunUntil([&] { return !near->selected; }, 1.1s));
    EXPECT_FALSE(Attack().myTarget);
    Run(1.5s);
    // A lost target leaves the picture gradually: at this point it still has half its weight.
    EXPECT_NEAR(framing->Weight(near->transform), 0.5f, 0.02f);

    // Aiming takes the new target quietly, and the next look makes up for that.
    far->transform->SetPosition({0, 0, 10});
    Attack().PrepareScopre();
    Attack().CancelAim();
    Run(4s);
    EXPECT_TRUE(far->selected);
    EXPECT_EQ(framing->Weight(far->transform), 1);
    EXPECT_FALSE(framing->Has(near->transform));
}

TEST_F(ThrowTest, AimingSlowsTimeAndTheGrenadeBlowsInsideItsMark) {
    Start();
    for (const Vec2 pixels : {Vec2{0, 0}, Vec2{-150, 100}, Vec2{100, -40}, Vec2{0, 200}}) {
        // Each drag starts from the same facing, so that the sign of x alone decides whether the
        // mark lies to the left.
        Fighter().transform->SetRotation({});
        Drag(pixels);
        EXPECT_LT(Clock::Scale(), 0.2f);
        // The physics step shrinks with the time scale, which keeps the number of steps in a frame
        // the same.
        EXPECT_FLOAT_EQ(Clock::FixedStep(), Clock::Scale() * 0.02f);
        ASSERT_TRUE(Attack().projector->entity->IsActive());
        EXPECT_THAT(Attack().lineRenderer->Points().back(), IsNear(Mark().Flat(), 0.01f));
        EXPECT_EQ(Mark().x < -1, pixels.x < 0);

        Attack().TrowLogic(false);
        // The drop is announced during the call, with the mark as the landing point. The flight
        // that follows has to end within 1 of it.
        EXPECT_EQ(lastLanding, Mark());
        EXPECT_TRUE(Attack().lineRenderer->Points().empty());
        const Ref<Granade> granade = World::FindAll<Granade>().back();
        ASSERT_TRUE(RunUntil([&] { return !granade->entity->IsActive(); }));
        EXPECT_LT(Distance(granade->transform->Position(), Mark()), 1) << pixels.x << ", " << pixels.y;
        EXPECT_EQ(Clock::Scale(), 1);
        EXPECT_EQ(Clock::FixedStep(), 0.02f);
    }
}

TEST_F(ThrowTest, ADragBendsTheThrowOnlySoFar) {
    Start();
    Drag({5000, 0});
    const Vec3 furthest = Mark();
    // The first drag already reached the limit, so as much again must not shift the mark at all.
    Attack().Scope({5000, 0});
    EXPECT_EQ(Mark(), furthest);
    Attack().TrowLogic(false);
    EXPECT_FLOAT_EQ(World::FindAll<Granade>().back()->rB->Velocity().x, 8.5f * 0.94f);
}

TEST_F(ThrowTest, TheMarkAndTheThrowFollowTheSelectedButtonAndTheSkill) {
    Start({-1, kShock, kFrag});
    // The battle begins with the first button that holds a grenade, which is the second one here.
    EXPECT_EQ(Hub().selectedGranade, 1);
    Hub().SwitchGranade(2);
    Fighter().AddSkill({.consumable = true, .myType = SkillSO::SkillType::Distance});
    Drag({});
    // The mark is as wide as the blast: a radius of 5.5 makes 11 across.
    EXPECT_THAT(Attack().projector->size, IsNear({11, 11, 7}));
    Attack().TrowLogic(false);
    EXPECT_FLOAT_EQ(lastRadius, 5.5f);

    // The first button is empty, and must not hold the automatic throw up.
    Dummy::At({0, 0, 12});
    EXPECT_TRUE(RunUntil([&] { return throws == 2; }, 4s));
}

TEST_F(ThrowTest, AnEmptySlotThrowsNothing) {
    Start({-1, -1, -1});
    Dummy::At({0, 0, 8});
    Drag({});
    Attack().TrowLogic(false);
    Run(3s);
    EXPECT_EQ(throws, 0);
    // Though nothing was thrown, the release still has to end the slow motion of the aim.
    EXPECT_EQ(Clock::Scale(), 1);
}

TEST_F(ThrowTest, DeathEndsTheAim) {
    Start();
    Drag({});
    Movement().GetHit(1000, DamageSource::shootFail);
    // The finger may still be on the screen when he dies. Neither the further drag nor the release
    // may bring the aim back.
    Attack().Scope({10, 10});
    Attack().TrowLogic(false);
    Run(1.5s);
    EXPECT_EQ(throws, 0);
    EXPECT_EQ(Clock::Scale(), 1);
    EXPECT_FALSE(Attack().projector->entity->IsActive());
}

}  // namespace
}  // namespace tolvane
