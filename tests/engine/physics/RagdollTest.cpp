/*
 * Builds a ragdoll from a bare figure, throws it with an impulse and checks that it holds
 * together, bends the right way, comes to rest and repeats exactly. Kill spawns and poses the
 * figure, then gives each part a body, a capsule and, except for the first, a joint to its parent
 * in kSkeleton. The tests index the returned Ragdoll in the order of kSkeleton, so reordering that
 * table changes which limbs they act on.
 */
#include "apps/allocations/Allocations.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace tolvane::engine {
namespace {

struct Bone {
    std::string_view name;
    // Index in kSkeleton, or -1 for the root. It must be lower than the bone's own index, since
    // Kill joins each bone to a body it has already made.
    int parent;
    float center;  ///< Of its capsule, along y from the joint.
    float radius;
    float height;
    float mass;
    Vec3 minAngles, maxAngles;
};

constexpr Vec3 kKneeMin{0, -5, -5};
constexpr Vec3 kKneeMax{120, 5, 5};
constexpr Vec3 kElbowMin{-120, -5, -5};
constexpr Vec3 kElbowMax{0, 5, 5};
// The arms are joined to Body although their transforms hang from Chest, which has no body and so
// moves rigidly with Body. The lengths fit the figure: ShinL's joint is at 0.72 - 0.04 - 0.32 =
// 0.36, its capsule's middle at 0.18 and its lower end at 0.02, just above the ground.
constexpr std::array<Bone, 9> kSkeleton{{
    {"Body", -1, 0.98f, 0.44f, 1.9f, 4.0f},
    {"LegL", 0, -0.13f, 0.13f, 0.26f, 1.2f, {-80, -20, -40}, {25, 20, 10}},
    {"ShinL", 1, -0.18f, 0.15f, 0.32f, 1.0f, kKneeMin, kKneeMax},
    {"LegR", 0, -0.13f, 0.13f, 0.26f, 1.2f, {-80, -20, -10}, {25, 20, 40}},
    {"ShinR", 3, -0.18f, 0.15f, 0.32f, 1.0f, kKneeMin, kKneeMax},
    {"ArmL", 0, -0.18f, 0.11f, 0.24f, 0.7f, {-130, -30, -80}, {45, 30, 10}},
    {"ForearmL", 5, -0.26f, 0.15f, 0.36f, 0.6f, kElbowMin, kElbowMax},
    {"ArmR", 0, -0.18f, 0.11f, 0.24f, 0.7f, {-130, -30, -10}, {45, 30, 80}},
    {"ForearmR", 7, -0.26f, 0.15f, 0.36f, 0.6f, kElbowMin, kElbowMax},
}};

/// Has a soldier's proportions.
Template<> BareFigure() {
    Content::AddFile("templates/figure.yaml", R"(
name: Figure
children:
  - name: Body
    position: [0, 0.72, 0]
    children:
      - { name: LegL, position: [-0.21, -0.04, 0], children: [{ name: ShinL, position: [0, -0.32, 0] }] }
      - { name: LegR, position: [0.21, -0.04, 0], children: [{ name: ShinR, position: [0, -0.32, 0] }] }
      - name: Chest
        position: [0, 0.15, 0]
        children:
          - { name: ArmL, position: [-0.52, 0.47, 0], children: [{ name: ForearmL, position: [0, -0.3, 0] }] }
          - { name: ArmR, position: [0.52, 0.47, 0], children: [{ name: ForearmR, position: [0, -0.3, 0] }] }
)");
    return Template<>::Named("figure");
}

using Ragdoll = List<Ref<Body>>;

class RagdollTest : public PhysicsTest {
protected:
    /// A soldier killed by a blast on the ground at `offset` from him. A plain one keeps every default.
    Ragdoll Kill(Vec3 position, Vec3 offset, bool plain = false) {
        const Ref<Entity> soldier = figure.Spawn();
        soldier->SetLayer(Layer::Named("Character"));
        soldier->transform->SetPosition(ground->ClosestPoint(position + kUp * 9));
        soldier->Add<CapsuleCollider>()->SetCenter(kUp);
        // He dies aiming, twisted and with an arm beyond its limits.
        soldier->transform->Find("Chest")->SetLocalEulerAngles({0, 30, 0});
        // ArmL's y limit is 30, so 55 makes its joint start out of range.
        soldier->transform->Find("ArmL")->SetLocalEulerAngles({-80, 55, 0});
        soldier->transform->Find("ForearmR")->SetLocalEulerAngles({-70, 0, 0});
        Ragdoll doll;
        for (const Bone& bone : kSkeleton) {
            Entity* part = soldier->transform->Find(bone.name)->entity;
            doll.push_back(part->Add<Body>());
            doll.back()->SetMass(plain ? 1.0f : bone.mass);
            const Ref<CapsuleCollider> capsule = part->Add<CapsuleCollider>();
            capsule->SetCenter(kUp * bone.center);
            capsule->SetRadius(bone.radius);
            capsule->SetHeight(bone.height);
            if (bone.parent >= 0) {
                const Ref<CharacterJoint> joint = part->Add<CharacterJoint>();
                joint->connectedBody = doll[bone.parent];
                joint->minAngles = plain ? joint->minAngles : bone.minAngles;
                joint->maxAngles = plain ? joint->maxAngles : bone.maxAngles;
                part->SetLayer(Layer::Named("Ragdoll"));
            }
        }
        // For a level offset the level part of the impulse is 50 at any distance, while the upward
        // part is 37.5 / distance: 9.4 for an offset 4 long, 93.75 for one of 0.4. It acts at the
        // blast's place and not at the body's middle, so it also spins him. The offset must not be
        // zero.
        doll[0]->AddImpulseAt((kUp * 0.75f - offset) * 50 / offset.Length(),
                              soldier->transform->Position() + offset);
        return doll;
    }

    // Each part's place under its transform parent should stay as in the template, so a distance
    // from there is a joint pulled open. Index 0 is skipped, as it has no joint and flies freely.
    float WidestGap(const Ragdoll& doll) const {
        float widest = 0.0f;
        for (int index = 1; index < doll.Count(); ++index) {
            const Vec3 socket = figure->transform->Find(kSkeleton[index].name)->LocalPosition();
            widest = std::max(widest, Distance(doll[index]->transform->LocalPosition(), socket));
        }
        return widest;
    }

    static float TopSpeed(const Ragdoll& doll) {
        float top = 0.0f;
        for (const Ref<Body>& body : doll) {
            top = std::max(top, body->Velocity().Length());
        }
        return top;
    }

    void ExpectLying(const Ragdoll& doll) {
        for (const Ref<Body>& body : doll) {
            const Vec3 center = body->entity->Get<Collider>()->WorldVolume().center;
            // Measured from the ground under the part: one that sank fails the lower limit, one
            // left standing or hanging high fails the upper.
            const float height = center.y - ground->ClosestPoint(center + kUp * 9).y;
            EXPECT_THAT(height, testing::AllOf(testing::Gt(0.04f), testing::Lt(1.3f)));
            EXPECT_TRUE(body->IsSleeping());
        }
        EXPECT_LT(WidestGap(doll), 0.03f);
    }

    Template<> figure = BareFigure();
};

TEST_F(RagdollTest, ItIsThrownAwayFromTheBlastInOnePieceAndComesToRest) {
    for (const bool plain : {false, true}) {
        for (const Vec3 position : {kZero, Vec3{22, 0, 3}}) {
            for (const Vec3 offset : {Vec3{0, 0, -4}, Vec3{0, 0, 2}, Vec3{1, 0, 1}, Vec3{-0.4f, 0, 0}}) {
                SCOPED_TRACE(testing::PrintToString(std::tuple(plain, position, offset)));
                const Ragdoll doll = Kill(position, offset, plain);
                float widest = 0.0f;
                EXPECT_TRUE(RunUntil(
                    [&] {
                        // The condition also samples the gap whenever it is asked, so the limit of
                        // 0.15 covers the flight and not just the end.
                        widest = std::max(widest, WidestGap(doll));
                        return doll[0]->IsSleeping();
                    },
                    7s));
                EXPECT_LT(widest, 0.15f);
                ExpectLying(doll);
                const Vec3 thrown =
                    (doll[0]->entity->Get<Collider>()->WorldVolume().center - position).Flat();
                EXPECT_GT(Dot(thrown, -offset.Normalized()), 1.0f);
                // Removes the whole soldier, so that the next one does not land on him.
                doll[0]->transform->Parent()->entity->Destroy();
            }
        }
    }
}

TEST_F(RagdollTest, KneesAndElbowsBendOnlyTheirOwnWay) {
    float deepestKnee = 0.0f;
    for (const Vec3 offset : {kForward * 2, kForward * -2}) {
        const Ragdoll doll = Kill(offset * 5, offset);
        const auto bend = [&](int bone) {
            // The part's turn about x relative to its parent: knees bend to the positive side,
            // elbows to the negative. Their limits end at 0, and the tests allow 20 of give.
            return SignedAngle(kUp, doll[bone]->transform->LocalRotation() * kUp, kRight);
        };
        for (int frame = 0; frame < 150; ++frame) {
            Step();
            deepestKnee = std::max(deepestKnee, bend(2));
            ASSERT_GT(bend(2), -20.0f);
            ASSERT_LT(bend(6), 20.0f);
        }
    }
    // Without this, a leg that never bent would pass.
    EXPECT_GT(deepestKnee, 30.0f);
}

TEST_F(RagdollTest, SuddenSlowMotionDoesNotBlowItApart) {
    const Ragdoll doll = Kill(kZero, {0, 0, -2});
    Step(3);
    const float launchSpeed = TopSpeed(doll);
    for (int frame = 0; frame < 400; ++frame) {
        // Four frames at 0.05, then four at full speed, so the step length keeps jumping
        // twentyfold. The 400 frames cover the game time of 210 at full speed, in which the doll
        // must still come to rest.
        SetSlowMotion(frame / 4 % 2 == 0 ? 0.05f : 1.0f);
        Step();
        ASSERT_LT(TopSpeed(doll), launchSpeed * 1.5f) << "in frame " << frame;
        ASSERT_LT(WidestGap(doll), 0.1f) << "in frame " << frame;
    }
    ExpectLying(doll);
}

TEST_F(RagdollTest, ItCanBeFrozenHeldAndTakenApartInMidAir) {
    const Ragdoll doll = Kill(kZero, {0, 0, -1});
    Run(200ms);
    doll[0]->SetKinematic(true);
    doll[0]->transform->SetPosition(kUp * 5);
    Run(2s);
    // Hanging straight down, ShinL is at 5 - 0.04 - 0.32 = 4.64.
    EXPECT_GT(doll[2]->transform->Position().y, 4.0f);
    EXPECT_LT(WidestGap(doll), 0.06f);

    // Each limb loses something different: LegL its collider, LegR its joint, ArmL its body and
    // ArmR the whole entity. ShinR, still joined to LegR, must fall with it.
    doll[1]->entity->Get<Collider>()->Remove();
    doll[3]->entity->Get<CharacterJoint>()->Remove();
    doll[5]->Remove();
    doll[7]->entity->Destroy();
    doll[4]->WakeUp();
    Run(3s);
    EXPECT_LT(doll[4]->transform->Position().y, 1.0f);
}

TEST_F(RagdollTest, FallingDoesNotAllocateEveryFrame) {
    const Ragdoll doll = Kill(kZero, {0, 0, -2});
    // Keeps the first fall out of the count.
    Run(4s);
    doll[0]->AddImpulse(kUp * 30);
    const auto before = AllocationCount();
    Step(100);
    // Bullet takes a node or two for each body that starts or stops moving, which a sanitizer's count
    // includes.
    EXPECT_LT(AllocationCount() - before, 50U);
}

/// Runs a pile-up in a runtime of its own, with the heap laid out differently each time.
std::uint64_t HashOfPileUp(int clutter) {
    // A fixture run by hand, so that one test can build and end two runtimes in turn.
    struct PileUp final : RagdollTest {
        void TestBody() override {
            for (const float x : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
                // Every blast pushes its soldier toward (0, 0, 2), just before the crates, which
                // all start in the same place. The crowd of contacts makes the result sensitive to
                // the order in which they are solved.
                Kill(kRight * x, {x, 0, -2});
                Build("{name: Crate, position: [0, 1, 3], components: {Body: {}, BoxCollider: {}}}");
            }
            Run(3s);
            hash = runtime.StateHash();
        }

        std::uint64_t hash = 0;
    };

    std::vector<std::vector<char>> blocks;
    for (int size = 0; size < clutter; ++size) {
        blocks.emplace_back(size);
    }
    // Frees every third block, 667 of 2000, to leave holes among the rest. The others live until
    // the run is over, so an order that depended on addresses would be likely to show in the hash.
    std::erase_if(blocks, [](const auto& block) { return block.size() % 3 == 0; });
    PileUp run;
    run.TestBody();
    return run.hash;
}

TEST(PhysicsDeterminismTest, TwoRunsAgreeBitForBit) {
    EXPECT_EQ(HashOfPileUp(0), HashOfPileUp(2000));
}

}  // namespace
}  // namespace tolvane::engine
