/*
 * Runs scenes in a seeded, lockstep runtime and checks at the end that no fault was counted. The
 * count is shared by all tests in the process, so the constructor resets it, and a test that
 * expects faults must call TakeFaults before it ends.
 */
#include "tests/support/SceneTest.h"

#include "engine/scene/EntityBuilder.h"

namespace tolvane::engine {
namespace {

MATCHER_P2(IsWithin, expected, tolerance, Concat("is within ", tolerance, " of ", expected)) {
    return Distance(arg, expected) <= tolerance;
}

}  // namespace

SceneTest::SceneTest() : runtime({.content = ContentFolder(), .seed = 1, .lockstep = true}) {
    Faults::ResetCount();
}

SceneTest::~SceneTest() {
    // Cleared before the check, so that faults raised while entities go away count too.
    World::Current().Clear();
    EXPECT_EQ(Faults::Count(), 0) << "faults were caught; see the log";
}

std::filesystem::path SceneTest::ContentFolder() {
    return TOLVANE_CONTENT;
}

Ref<Entity> SceneTest::Build(const std::string& yaml) {
    Entity& root = EntityBuilder(ParseYaml(yaml, "test")).Finish();
    EntityBuilder::Awaken(root);
    return &root;
}

Ref<Entity> SceneTest::FindEntity(std::string_view name) {
    for (const Ref<Entity>& root : World::Current().Roots()) {
        // A root's own name is tried before its descendants, and the first match wins.
        if (const Transform* found = root->name == name ? root->transform : root->transform->Find(name)) {
            return found->entity;
        }
    }
    return nullptr;
}

void SceneTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        runtime.Step(frameTime);
    }
}

void SceneTest::Run(Seconds duration) {
    // One second at 0.02 a frame is 50 steps; rounding absorbs the float's error.
    Step(RoundToInt(duration.count() / frameTime));
}

int SceneTest::TakeFaults() {
    const int count = Faults::Count();
    Faults::ResetCount();
    return count;
}

void PrintTo(Vec3 value, std::ostream* out) {
    *out << ToText(value);
}

testing::Matcher<Vec3> IsNear(Vec3 expected, float tolerance) {
    return IsWithin(expected, tolerance);
}

}  // namespace tolvane::engine
