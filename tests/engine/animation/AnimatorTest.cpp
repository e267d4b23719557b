/*
 * Checks how animator states and single clips move the bones of a small puppet. The fixture
 * registers one file of clips; the tests build a puppet around them, change parameters or play a
 * clip, advance time with Step and read where the bones are. The counts of steps rest on 50 steps
 * to a second, and the expected places on a clip's move being added to where the bone rests.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "tests/support/SceneTest.h"

namespace tolvane::engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class AnimatorTest : public SceneTest {
protected:
    AnimatorTest() {
        Content::AddFile("clips/puppet.yaml", R"(
low: { length: 1, loop: true, bones: { Arm: { move: [[0, 1, 0]] }, Leg: { move: [[0, 1, 0]] } } }
high: { base: low, length: 1, loop: true, bones: { Arm: { move: [[0, 3, 0]] } } }
wave: { length: 0.5, bones: { Arm: { move: [[2, 0, 0]] } } }
lift: { length: 1, times: [0, 0.2, 1], bones: { Leg: { move: [0, [0, 4, 0], [0, 4, 0]] } } }
twirl: { length: 1, loop: true, bones: { Arm: { spin: [0, 360, 0] } } }
)");
    }

    static Ref<Entity> Puppet(const std::string& components) {
        return Build("{ name: Puppet, components: { " + components +
                     " }, children: [{ name: Arm, position: [0, 0, 5] }, { name: Leg }] }");
    }

    static Ref<Animator> Animated(const std::string& layers) {
        return Puppet(
                   "Animator: { machine: { clips: puppet, floats: [Height], bools: [Up], triggers: [Wave], "
                   "layers: [" +
                   layers + "] } }")
            ->Get<Animator>();
    }

    static Vec3 Place(std::string_view bone) { return Find<Transform>(bone)->LocalPosition(); }
};

TEST_F(AnimatorTest, ABlendFollowsItsParameterAndStopsAtItsEnds) {
    auto animator = Animated(
        "{ states: [{ name: A, by: Height, blend: [{ at: 0, clip: low }, { at: 2, clip: high }] }] }");
    // At 0.5 the height is a quarter of the way from 0 to 2, so the Arm is at 1 + 0.25 * 2 = 1.5.
    // Outside the range the nearest end holds, and a NaN falls to the lower one.
    const struct { float height, y; } cases[] = {{-50, 1}, {0, 1}, {0.5f, 1.5f}, {2, 3}, {9, 3}, {NAN, 1}};
    for (const auto& [height, y] : cases) {
        animator->SetFloat("Height", height);
        Step();
        EXPECT_THAT(Place("Arm"), IsNear({0, y, 5})) << "at " << height;
    }
}

TEST_F(AnimatorTest, AFadeThatIsCutIntoGoesOnFromWhereItWas) {
    auto animator = Animated(
        "{ states: [{ name: High, when: [Up], clip: high, fade: 1 }, { name: Low, clip: low, fade: 1 }] }");
    Step();
    animator->SetBool("Up", true);
    // Half of the one-second fade from 1 to 3, hence 2. The fade back must start from there and
    // not jump to 3.
    Step(25);
    EXPECT_NEAR(Place("Arm").y, 2, 0.01f);
    animator->SetBool("Up", false);
    Step();
    EXPECT_NEAR(Place("Arm").y, 2, 0.01f);
    Step(50);
    EXPECT_FLOAT_EQ(Place("Arm").y, 1);
}

TEST_F(AnimatorTest, ATriggeredStatePlaysToItsEndAtTheAnimatorsSpeedAndATriggerIsNotKept) {
    auto animator = Animated(R"({ states: [{ name: High, when: [Up], clip: high },
                                           { name: Wave, when: [Wave], clip: wave }, { name: Low, clip: low }] })");
    animator->speed = 0.5f;
    animator->SetTrigger(Animator::IdOf("Wave"));
    // At half speed the clip of 0.5 seconds lasts 1 second, or 50 steps: 48 steps are within it
    // and 52 are past it.
    Step(48);
    EXPECT_EQ(animator->StateName(), "Wave");
    Step(4);
    EXPECT_EQ(animator->StateName(), "Low");

    animator->SetBool("Up", true);
    // High stands first in the list and wins. The unused trigger is gone after that step, so Wave
    // does not start once High lets go.
    animator->SetTrigger("Wave");
    Step();
    animator->SetBool("Up", false);
    Step();
    EXPECT_EQ(animator->StateName(), "Low");
}

TEST_F(AnimatorTest, AnUpperLayerReplacesOrAddsToOnlyItsOwnBonesByItsWeight) {
    // A quarter of wave's 2 gives x = 0.5 either way. Replacing leaves three quarters of low's 1,
    // so y = 0.75; adding leaves it whole.
    const struct {
        std::string additive;
        Vec3 arm;
    } cases[] = {{"false", {0.5f, 0.75f, 5}}, {"true", {0.5f, 1, 5}}};
    for (const auto& [additive, arm] : cases) {
        auto animator = Animated("{ states: [{ name: Low, clip: low }] }, { additive: " + additive +
                                 ", states: [{ name: Wave, clip: wave }] }");
        animator->SetLayerWeight(1, 0.25f);
        Step();
        EXPECT_THAT(Place("Arm"), IsNear(arm));
        EXPECT_THAT(Place("Leg"), IsNear({0, 1, 0}));
        // The old puppet must be gone before the next is built, as Place finds bones by name
        // alone.
        animator->entity->Destroy();
        Step();
    }
}

TEST_F(AnimatorTest, ADisabledAnimatorLetsGoOfItsBones) {
    auto animator = Animated("{ states: [{ name: Low, clip: low }] }");
    Step();
    animator->SetEnabled(false);
    Find<Transform>("Arm")->SetLocalPosition({7, 7, 7});
    Step();
    EXPECT_THAT(Place("Arm"), IsNear({7, 7, 7}));
}

TEST_F(AnimatorTest, MistakesAreReported) {
    const struct {
        std::string state, message;
    } cases[] = {
        {"clip: jig", "no clip 'jig'"},
        {"when: [Down]", "no parameter 'Down'"},
        {"when: [Height >> 1]", "a condition reads like"},
        {"from: [Nowhere]", "no state 'Nowhere'"},
    };
    for (const auto& mistake : cases) {
        EXPECT_THAT([&] { Animated("{ states: [{ name: A, " + mistake.state + " }, { name: B }] }"); },
                    ThrowsMessage<ContentError>(HasSubstr(mistake.message)));
    }
    EXPECT_THAT([] { Build("{ name: Limbless, components: { ClipPlayer: { clips: puppet } } }"); },
                ThrowsMessage<ContentError>(HasSubstr("'Arm', which is not under it")));
    auto animator = Animated("{ states: [{ name: A }] }");
    EXPECT_ANY_THROW(animator->SetBool("Down", true));
    // Height is declared as a float, so setting it as an int is refused.
    EXPECT_ANY_THROW(animator->SetInt("Height", 1));
}

TEST_F(AnimatorTest, AClipNeverOvershootsItsKeysAndLeavesItsBonesAsItEnds) {
    auto player = Puppet("ClipPlayer: { clips: puppet }")->Get<ClipPlayer>();
    player->Play("lift");
    // Ends at 0.98 seconds, just inside the clip. The Leg holds 4 from 0.2 seconds on, where a
    // curve drawn smoothly through the keys could swing above it.
    for (int frame = 0; frame < 49; ++frame) {
        Step();
        EXPECT_LE(Place("Leg").y, 4.0001f);
    }
    EXPECT_TRUE(player->IsPlaying());
    Step(2);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_THAT(Place("Leg"), IsNear({0, 4, 0}));
}

TEST_F(AnimatorTest, ARotorTurnsSteadilyForAsLongAsItIsShown) {
    Puppet("ClipPlayer: { clips: puppet, playOnShow: twirl }");
    Step(60);
    // 60 steps make 1.2 turns, or 432 degrees, which reads as 72.
    EXPECT_NEAR(Find<Transform>("Arm")->LocalEulerAngles().y, 72, 0.1f);
}

}  // namespace
}  // namespace tolvane::engine
