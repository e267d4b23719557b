/*
 * Moves a lens through a CameraRig and checks where it stands after a number of frames. The scene
 * has two RigCameras: Battle, which follows a group, and Base, which starts inactive. The tests
 * move group members, add noise or switch cameras, then step and compare the lens position.
 */
#include "engine/camera/CameraRig.h"
#include "tests/support/SceneTest.h"

namespace tolvane::engine {
namespace {

class CameraRigTest : public SceneTest {
protected:
    CameraRigTest() {
        // Battle looks straight down from a distance of 50 at a group that holds Hero alone, so
        // the first step puts the lens at (2, 50, 0).
        Build(R"(
name: Scene
children:
  - { name: Lens, components: { Camera: {}, CameraRig: { blendTime: 1 } } }
  - { name: Hero, position: [2, 0, 0] }
  - { name: Foe, position: [12, 0, 0] }
  - { name: Group, components: { FramingGroup: { members: [{ target: Hero, radius: 3 }] } } }
  - name: Battle
    rotation: [90, 0, 0]
    components: { RigCamera: { follow: Group, composer: { distance: 50, damping: 1.5 } } }
  - { name: Base, active: false, position: [2, 10, 0], components: { RigCamera: {} } }
)");
        Step();
    }

    static Vec3 Lens() { return Find<Transform>("Lens")->Position(); }
};

TEST_F(CameraRigTest, ItStartsOnItsTargetAndFollowsAsSlowlyAsItsDampingSaysAtAnyFrameRate) {
    EXPECT_THAT(Lens(), IsNear({2, 50, 0}));
    // Both rounds last 1.5 s, the damping time, after which 1% of the way is left: 99 of 100 units
    // are covered. Hero is placed relative to the lens, so the second round starts 100 away again.
    for (const int frames : {30, 90}) {
        const Vec3 start = Lens();
        frameTime = 1.5f / static_cast<float>(frames);
        Find<Transform>("Hero")->SetPosition(start.Flat() + Vec3{0, 0, 100});
        Step(frames);
        EXPECT_THAT(Lens() - start, IsNear({0, 0, 99}, 0.01f)) << frames;
    }
}

TEST_F(CameraRigTest, AMemberPullsByItsWeightAndLeavesWithoutAJump) {
    const auto group = Find<FramingGroup>("Group");
    const auto foe = Find<Transform>("Foe");
    group->AddMember(foe, 1, 3);
    // With equal weights and radii the centre is midway between 2 and 12. At weight 0.001 the foe
    // shifts it by about 0.01, so leaving the group then hardly shows.
    EXPECT_THAT(*group->Center(), IsNear({7, 0, 0}));
    group->SetWeight(foe, 0.001f);
    EXPECT_THAT(*group->Center(), IsNear({2, 0, 0}, 0.01f));

    group->SetWeight(foe, 1);
    // Removing a transform that is no member, or null, must change nothing.
    group->RemoveMember(Find<Transform>("Lens"));
    group->RemoveMember(nullptr);
    foe->entity->Destroy();
    Step();
    EXPECT_THAT(*group->Center(), IsNear({2, 0, 0}));

    Find("Hero")->Destroy();
    Step(2);
    // Without members there is no centre, so it has to be checked before it is dereferenced.
    EXPECT_FALSE(group->Center());
}

TEST_F(CameraRigTest, AShakeMovesThePictureHoldsStillInAPauseAndLeavesNoTrace) {
    const auto battle = Find<RigCamera>("Battle");
    battle->noise = {.amplitudeGain = 10, .frequencyGain = 0.4f};
    float farthest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        farthest = std::max(farthest, Distance(Lens(), {2, 50, 0}));
    }
    EXPECT_THAT(farthest, testing::AllOf(testing::Gt(0.2f), testing::Lt(1.5f)));

    Clock::SetScale(0);
    const Vec3 paused = Lens();
    // In a pause the lens keeps its shaken offset and does not go back to rest.
    Step(3);
    EXPECT_THAT(Lens(), IsNear(paused));

    battle->noise = {};
    Step();
    EXPECT_THAT(Lens(), IsNear({2, 50, 0}));
}

TEST_F(CameraRigTest, ItGlidesToTheCameraThatWasEnabledLastAndBack) {
    Find("Base")->SetActive(true);
    // A frame lasts 0.02 s, so 25 frames are half of the 1 s blend: midway between heights 50 and
    // 10. One frame more than 50 makes sure that it has ended.
    Step(25);
    EXPECT_THAT(Lens(), IsNear({2, 30, 0}, 0.01f));
    Step(26);
    EXPECT_THAT(Lens(), IsNear({2, 10, 0}));
    Find("Base")->SetActive(false);
    Step(51);
    EXPECT_THAT(Lens(), IsNear({2, 50, 0}));
}

}  // namespace
}  // namespace tolvane::engine
