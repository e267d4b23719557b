/*
 * Follows entities from creation to destruction and through scene loads. Probe writes each
 * callback to a shared journal, and taking the journal also empties it, so a test acts, steps and
 * compares the text of what happened since. The order in that text is what most of these tests pin
 * down. Others check that a fault stays within its callback and that transforms follow their
 * parents.
 */
#include "engine/scene/Scenes.h"
#include "tests/engine/core/Probe.h"

namespace tolvane::engine {
namespace {

class LifeCycleTest : public SceneTest {
protected:
    // The journal is shared by all Probes, so what earlier tests left in it is thrown away.
    LifeCycleTest() { Probe::TakeJournal(); }

    static Ref<Probe> BuildPair() {
        return Build<Probe>("{name: A, components: {Probe: }, children: [{name: B, components: {Probe: }}]}");
    }
};

TEST_F(LifeCycleTest, AllAreCreatedInFileOrderBeforeAnyStarts) {
    BuildPair();
    // Building creates and enables at once, while start waits for the next step. The second step
    // must add nothing.
    EXPECT_EQ(Probe::TakeJournal(), "A.create A.enable B.create B.enable ");
    Step(2);
    EXPECT_EQ(Probe::TakeJournal(), "A.start B.start ");
}

TEST_F(LifeCycleTest, AWindowThatHidesItselfAtCreationStartsWhenFirstShown) {
    const auto window = Build<Probe>(
        "{name: A, components: {Probe: {hidesItself: true}}, children: [{name: B, components: {Probe: }}]}");
    Step();
    // The window hides itself during its own creation, so it is not enabled and its child is not
    // even created until it is shown.
    EXPECT_EQ(Probe::TakeJournal(), "A.create ");
    window->entity->SetActive(true);
    Step();
    EXPECT_EQ(Probe::TakeJournal(), "A.enable B.create B.enable A.start B.start ");
}

TEST_F(LifeCycleTest, UpdatesComeOncePerFrameAndOnlyWhileRunning) {
    const Ref<Probe> probe = BuildPair();
    probe->onUpdate = [&] { ++probe->count; };
    Step();
    // Switching off and on between two frames must neither lose the next update nor double it.
    probe->SetEnabled(false);
    probe->SetEnabled(true);
    Step();
    EXPECT_EQ(probe->count, 2);
    probe->entity->SetActive(false);
    Step(2);
    probe->entity->SetActive(true);
    Step();
    // Two updates from before, none while hidden, one after.
    EXPECT_EQ(probe->count, 3);
}

TEST_F(LifeCycleTest, DestructionWaitsForTheEndOfTheFrameAndThenEveryRefIsNone) {
    const Ref<Probe> parent = BuildPair();
    const Ref<Transform> child = Find<Transform>("B");
    const Ref<Entity> bystander = Entity::Create("C");
    const Ref<Entity> stowaway = Entity::Create("D");
    // Both changes happen while the destruction is under way: one entity is destroyed, the other
    // is moved under a child that is about to go. Both must be gone in the same frame.
    parent->onDestroy = [&] {
        bystander->Destroy();
        stowaway->transform->SetParent(child);
    };
    Step();
    Probe::TakeJournal();

    parent->entity->Destroy();
    // Already doomed with its parent, and still it may be disabled and destroyed just once.
    child->entity->Destroy();
    EXPECT_TRUE(parent && child);
    Step();
    EXPECT_EQ(Probe::TakeJournal(), "A.disable A.destroy B.disable B.destroy ");
    EXPECT_FALSE(parent || child || bystander || stowaway);
    EXPECT_EQ(World::Current().EntityCount(), 0);
}

TEST_F(LifeCycleTest, ComponentsComeAndGoWhileRunning) {
    const Ref<Entity> entity = Entity::Create("A");
    const Ref<Probe> probe = entity->Add<Probe>([](Probe& added) { added.count = 4; });
    // Removes itself from within its own update, so it has to stay alive until the callback is
    // over.
    probe->onUpdate = [&] { probe->Remove(); };
    EXPECT_EQ(World::Find<Probe>()->count, 4);
    Step();
    EXPECT_EQ(Probe::TakeJournal(), "A.create A.enable A.start A.disable A.destroy ");
    EXPECT_FALSE(probe || entity->Get<Probe>());
}

TEST_F(LifeCycleTest, AFaultEndsOneCallbackAndNamesItsEntity) {
    const Ref<Probe> first = BuildPair();
    const Ref<Probe> second = Find<Probe>("B");
    std::string log;
    Log::Redirect([&](std::string_view line) { log += line; });
    // other is empty, so using it is a fault. The second callback fails by setting a position that
    // is not a number, which is refused.
    second->onUpdate = [&] { second->other->count = 1; };
    first->onUpdate = [&] { first->transform->SetPosition({std::nanf(""), 0, 0}); };
    Step();
    // The redirection holds a reference to the local log, so it must end before the log does.
    Log::Redirect(nullptr);
    EXPECT_EQ(TakeFaults(), 2);
    EXPECT_THAT(log, testing::HasSubstr("A/B (Probe)"));
    EXPECT_EQ(first->transform->Position(), kZero);
}

TEST_F(LifeCycleTest, AChildFollowsItsParentAndKeepsItsPlaceWhenItLeaves) {
    const Ref<Entity> parent =
        Build("{rotation: [0, 90, 0], scale: 2, children: [{name: B, position: [0, 0, 1]}]}");
    const Ref<Transform> child = Find<Transform>("B");
    // The child's offset of 1 forward is doubled by the scale and turned to the right by the 90
    // degrees.
    EXPECT_THAT(child->Position(), IsNear({2, 0, 0}));
    const auto version = child->Version();
    parent->transform->SetPosition(kUp);
    // The child's own values did not change, but its place in the world did, and its version must
    // show that.
    EXPECT_NE(child->Version(), version);

    child->SetParent(nullptr);
    // Without a parent, local values are world values: the offset of 2, the parent's height of 1,
    // its scale and its turn all move into the child.
    EXPECT_THAT(child->LocalPosition(), IsNear({2, 1, 0}));
    EXPECT_THAT(child->LocalScale(), IsNear(kOne * 2));
    EXPECT_THAT(child->Forward(), IsNear(kRight));
}

TEST_F(LifeCycleTest, AHeldSceneStaysAtNineTenthsThenReplacesAllThatIsNotKept) {
    Content::AddFile("scenes/Next.yaml", "{name: N, components: {Probe: }}");
    const Ref<Probe> old = BuildPair();
    const Ref<Probe> kept = Find<Probe>("B");
    // B is a child of A, which is not kept, so it must survive the loss of its parent.
    kept->entity->KeepAcrossLoads();
    Step();
    Probe::TakeJournal();

    ASSERT_TRUE(Scenes::Load("Next", Scenes::Activation::Held));
    // A second load is refused while one is under way.
    EXPECT_FALSE(Scenes::Load("Next"));
    // Slow motion must not hold up the load, and the fixed step set here must be back at its usual
    // 0.02 s afterwards.
    Clock::SetScale(0.05f);
    Clock::SetFixedStep(0.001f);
    Step(10);
    EXPECT_EQ(Scenes::Progress(), 0.9f);
    EXPECT_EQ(Probe::TakeJournal(), "");

    Scenes::AllowActivation();
    Step();
    // One step ends the old scene, creates the new one and starts it. B does not appear, as it was
    // neither disabled nor destroyed.
    EXPECT_EQ(Probe::TakeJournal(), "A.disable A.destroy N.create N.enable N.start ");
    EXPECT_TRUE(kept && !old && !Scenes::IsLoading());
    EXPECT_EQ(Scenes::ActiveName(), "Next");
    EXPECT_EQ(Clock::FixedStep(), 0.02f);
}

TEST_F(LifeCycleTest, ASceneWithAMistakeLeavesTheOldOneAndTheWayFree) {
    const Ref<Probe> old = BuildPair();
    Content::AddFile("templates/broken.yaml", "{a: [");
    // Broken YAML, a value of the wrong type, and templates that cannot be read or found.
    for (const char* text : {"{a: [", "{components: {Probe: {count: x}}}", "{children: [{template: broken}]}",
                             "{children: [{template: missing}]}"}) {
        Content::AddFile("scenes/Bad.yaml", text);
        // From the second round on this also shows that the failed load before it does not block
        // the next.
        ASSERT_TRUE(Scenes::Load("Bad"));
        Step(5);
        EXPECT_EQ(TakeFaults(), 1);
        EXPECT_TRUE(old);
    }
}

TEST_F(LifeCycleTest, ALoadedSceneHasTheTemplatesThatItsTemplatesName) {
    Content::AddFile("templates/outer.yaml",
                     "{name: Outer, children: [{template: inner}, {template: inner}]}");
    Content::AddFile("templates/inner.yaml", "{name: Inner, components: {Probe: }}");
    // The scene names outer alone; inner has to be found through it.
    Content::AddFile("scenes/Nested.yaml", "{name: N, children: [{template: outer}]}");
    ASSERT_TRUE(Scenes::Load("Nested"));
    Step(5);
    ASSERT_FALSE(Scenes::IsLoading());
    // N and Outer have no Probe and so leave no entry. Both Inners are created before either
    // starts.
    EXPECT_EQ(Probe::TakeJournal(),
              "Inner.create Inner.enable Inner.create Inner.enable Inner.start Inner.start ");
    EXPECT_TRUE(Find<Transform>("Outer"));
}

}  // namespace
}  // namespace tolvane::engine
