/*
 * Runs particle systems, lines, trails, decals and fractures through simulated time and checks
 * what they hold, what they draw and when they end. Effects are built from text, stepped by the
 * scene, then read either as particles in world space or as the bounds of the vertices drawn into
 * the fixture's one DrawList. Several cases run both drawn and undrawn, since an effect's life
 * must not depend on being seen.
 */
#include "apps/allocations/Allocations.h"
#include "engine/effects/DecalProjector.h"
#include "engine/effects/Fracture.h"
#include "engine/effects/LineRenderer.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "tests/support/SceneTest.h"

namespace tolvane::engine {
namespace {

class EffectsTest : public SceneTest {
protected:
    // The argument is pasted into the text as it stands, so it may be an effect written out in
    // braces or the name of an asset.
    static Ref<ParticleSystem> Particles(const std::string& effect) {
        return Build<ParticleSystem>("{ name: Fx, components: { ParticleSystem: { effect: " + effect +
                                     " } } }");
    }

    static List<Particle> InWorld(Ref<ParticleSystem> system) {
        List<Particle> all;
        // The particle arrives by value, so moving the copy into world space leaves the system's
        // own untouched.
        system->ForEachParticle([&](const Emitter&, Particle particle, const Affine& space) {
            particle.position = space.Point(particle.position);
            all.push_back(particle);
        });
        return all;
    }

    /// Seen from high above the origin.
    const Batch& Draw(DrawList::Pass pass) {
        list.Begin({.position = {0, 80, 0}, .rotation = Quat::Euler({90, 0, 0})}, kDown);
        Drawable::ForEach(kAllLayers, [&](Drawable& drawable) { drawable.Draw(list); });
        list.End();
        // The batch belongs to the shared list, so a reference from one Draw shows other contents
        // after the next.
        return list.GetBatch(pass);
    }

    // Stays empty if the pass holds no vertices, which is how the tests tell that nothing was
    // drawn.
    Bounds Drawn(DrawList::Pass pass) {
        Bounds bounds;
        for (const PackedVertex& vertex : Draw(pass).vertices) {
            bounds.Add(vertex.position);
        }
        return bounds;
    }

    DrawList list;
};

TEST_F(EffectsTest, ParticlesReportTheirEndOnceWhenTheLastIsGoneDrawnOrNot) {
    // The ends are the longest life, 0.5; the delay plus the second life, 1 + 0.3; and the last
    // birth at 0.9 plus 0.5. In the second case nothing is alive between 0.2 and 1, and that gap
    // must not be reported as the end.
    const struct {
        std::string emitters;
        double end;
    } cases[] = {
        {"{ burst: 5, life: [0.2, 0.5] }", 0.5},
        {"{ burst: 1, life: 0.2 }, { delay: 1, burst: 1, life: 0.3 }", 1.3},
        {"{ rate: 10, duration: 0.95, life: 0.5 }", 1.4},
    };
    for (const auto& [emitters, end] : cases) {
        for (const bool drawn : {false, true}) {
            const auto system = Particles("{ emitters: [" + emitters + "] }");
            const double start = Clock::Now();
            List<double> reports;
            system->e_stopped.Subscribe(system.Get(), [&] { reports.push_back(Clock::Now() - start); });
            // A step is 0.02 s, so 100 frames last 2 s, long enough for a wrong second report to
            // show up.
            for (int frame = 0; frame < 100; ++frame) {
                Step();
                if (drawn) {
                    Draw(DrawList::Pass::clear);
                }
            }
            EXPECT_THAT(reports, testing::ElementsAre(testing::DoubleNear(end, 0.025))) << emitters;
            system->entity->Destroy();
        }
    }
}

TEST_F(EffectsTest, APooledEffectStartsAfreshWhereItIsPutAfterBeingShown) {
    const auto system = Particles("{ emitters: [{ burst: 3, life: 1 }] }");
    int reports = 0;
    system->e_stopped.Subscribe(system.Get(), [&] {
        ++reports;
        system->entity->SetActive(false);
    });
    Step(10);
    // Hidden after 0.2 s and left for longer than its life of 1 s, it must report nothing.
    system->entity->SetActive(false);
    Step(60);
    EXPECT_EQ(reports, 0);

    for (const float x : {4.0f, 9.0f}) {
        system->entity->SetActive(true);
        // Placed after being activated, as a user of a pool would do it, so the burst may not
        // appear before the next step.
        system->transform->SetPosition({x, 0, 0});
        Step();
        // Particles already out stay where they were born when the system moves on. A count of 3
        // also shows that none are left from the showing before.
        system->transform->SetPosition({-20, 0, 0});
        ASSERT_EQ(InWorld(system).Count(), 3);
        EXPECT_THAT(InWorld(system)[0].position, IsNear({x, 0, 0}));
        Step(60);
    }
    EXPECT_EQ(reports, 2);
}

TEST_F(EffectsTest, OnlyNewParticlesTakeAFadedStartColourAndALoopGoesOnUntilStopped) {
    const auto system = Particles("{ loop: true, emitters: [{ rate: 1, life: 2.5 }] }");
    Run(4.5s);
    system->startColor.a = 0.125f;
    Run(0.7s);
    // At 5.2 s those born at 3, 4 and 5 s are alive, oldest first. The colour changed at 4.5 s, so
    // only the last has the new alpha, which comes out at twice the 0.125 set.
    const List<Particle> out = InWorld(system);
    ASSERT_EQ(out.Count(), 3);
    EXPECT_FLOAT_EQ(out[1].color.a, 1);
    EXPECT_FLOAT_EQ(out[2].color.a, 0.25f);
    system->Stop();
    // The youngest would die at 7.5 s and this run ends at 7.7 s.
    Run(2.5s);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(EffectsTest, EveryEffectOfTheGameShowsSomethingAndOnlyLoopsOutlastAFewSeconds) {
    for (const std::string& name : Asset<ParticleEffect>::Names()) {
        const auto system = Particles(name);
        Step(3);
        EXPECT_FALSE(InWorld(system).empty()) << name;
        Run(3s);
        EXPECT_EQ(system->IsPlaying(), Asset<ParticleEffect>::Named(name)->loop) << name;
        Run(2s);  // A loop gains particles until its first ones die, which takes snow over 4 s.
        // Once settled, an effect must run on the memory it already has; a finished one must not
        // allocate either.
        const auto before = AllocationCount();
        Run(3s);
        EXPECT_EQ(AllocationCount(), before) << name;
        system->entity->Destroy();
    }
}

TEST_F(EffectsTest, ALineKeepsItsWidthRoundACornerAndItsColoursInOrder) {
    const auto line = Build<LineRenderer>(
        "{ name: Line, components: { LineRenderer: { width: 2, facing: ground, color: [FF0000, 0000FF] } } "
        "}");
    // The first point is doubled on purpose: a stretch without length has no direction and must
    // not spoil the line.
    line->SetPoints({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    const Bounds bounds = Drawn(DrawList::Pass::clear);
    // Half the width, 1, lies on either side: z reaches -1 beside the first stretch and x reaches
    // 11 beside the second, while the ends at x = 0 and z = 10 are cut flat.
    EXPECT_THAT(bounds.min, IsNear({0, 0, -1}));
    EXPECT_THAT(bounds.max, IsNear({11, 0, 10}));
    const auto& vertices = Draw(DrawList::Pass::clear).vertices;
    EXPECT_GT(vertices.front().color[0], vertices.front().color[2]);
    EXPECT_LT(vertices.back().color[0], vertices.back().color[2]);
    line->ClearPoints();
    EXPECT_TRUE(Drawn(DrawList::Pass::clear).IsEmpty());
}

TEST_F(EffectsTest, ATrailIsAsLongAsItsLifetimeAndDiesAwayBehindWhatHasStopped) {
    const auto trail =
        Build<TrailRenderer>("{ name: Shot, components: { TrailRenderer: { lifetime: 0.11 } } }");
    for (float x = 0; x <= 20; ++x) {
        trail->transform->SetPosition({x, 0, 0});
        Step();
    }
    // A lifetime of 0.11 s is 5.5 steps of one unit each, so the tail is at 20 - 5.5 = 14.5, cut
    // between two recorded points.
    EXPECT_NEAR(Drawn(DrawList::Pass::clear).min.x, 14.5f, 0.05f);
    EXPECT_NEAR(Drawn(DrawList::Pass::clear).max.x, 20, 0.05f);
    // Seven steps make 0.14 s, just over the lifetime.
    Step(7);
    EXPECT_TRUE(Drawn(DrawList::Pass::clear).IsEmpty());
}

TEST_F(EffectsTest, AWarningStripReachesAheadOfWhoeverItIsTurnedLike) {
    // A hull that faces +x, plus (90, 0, -90); and its muzzle, which looks back, less a quarter turn of yaw.
    for (const Vec3 angles : {Vec3{90, 90, -90}, Vec3{0, 180, 0}}) {
        const auto strip =
            Template<DecalProjector>::Named("effects/danger_strip").Spawn(kZero, Quat::Euler(angles));
        const Bounds bounds = Drawn(DrawList::Pass::decals);
        // Both attitudes must give the same strip: 12 long towards +x from where it was spawned,
        // and 1 to each side.
        EXPECT_THAT(bounds.min.Flat(), IsNear({0, 0, -1}));
        EXPECT_THAT(bounds.max.Flat(), IsNear({12, 0, 1}));
        // Otherwise the next round would measure this strip as well.
        strip->entity->SetActive(false);
    }
}

TEST_F(EffectsTest, WhatShattersIsHiddenAndItsPiecesSpreadLandAndGoDrawnOrNot) {
    for (const bool drawn : {false, true}) {
        // Counted before the block exists, so at the end both the block and its pieces must be
        // gone.
        const int entities = World::Current().EntityCount();
        const auto block = Build(
            "{ name: Block, position: [0, 1, 0], components: { Model: { model: { shapes: [{ box: 2 }] } } } "
            "}");
        Fracture::Shatter(block);
        // A second call on a block already shattered must add nothing.
        Fracture::Shatter(block);
        EXPECT_FALSE(block->IsActive());
        EXPECT_EQ(World::FindAll<Fracture>().Count(), 1);
        // The pieces have to live on without the block they came from.
        block->Destroy();
        Run(1.5s);
        if (drawn) {
            const Bounds pieces = Drawn(DrawList::Pass::solid);
            EXPECT_GT(pieces.Size().x, 4);
            EXPECT_NEAR(pieces.min.y, 0, 0.3f);
            EXPECT_LT(pieces.max.y, 1.5f);
        }
        // Together with the 1.5 s before, this ends 0.1 s past the lifetime.
        Run(Fracture::kLifetime - 1.4s);
        EXPECT_EQ(World::Current().EntityCount(), entities);
    }
}

TEST_F(EffectsTest, AShatterLoopStandsBreaksAndComesBackWhole) {
    const auto block = Build(
        "{ name: Block, components: { Model: { model: { shapes: [{ box: 2 }] } }, ShatterLoop: { whole: 1 } "
        "} }");
    // The block is either active with no fracture about, or hidden with exactly one.
    const auto expect = [&](bool whole, std::string_view when) {
        EXPECT_EQ(block->IsActive(), whole) << when;
        EXPECT_EQ(World::FindAll<Fracture>().Count(), whole ? 0 : 1) << when;
    };
    Run(0.9s);
    expect(true, "before its time");
    Run(0.2s);
    expect(false, "once its time has come");
    // It broke at 1 s, so the pieces are gone at 1 s plus their lifetime, and this run ends 0.1 s
    // later.
    Run(Fracture::kLifetime);
    expect(true, "once the pieces are gone");
    Run(1.1s);
    expect(false, "again");
}

}  // namespace
}  // namespace tolvane::engine
