#pragma once

#include <ostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Essentials.h"

namespace tolvane::engine {

/// A real runtime on the game's content, with no window. Any fault fails the test.
class SceneTest : public testing::Test {
protected:
    SceneTest();
    ~SceneTest() override;

    static std::filesystem::path ContentFolder();

    /// Brings an entity to life from its description in YAML.
    static Ref<Entity> Build(const std::string& yaml);

    /// The same, answering its first `T`.
    template <class T>
    static Ref<T> Build(const std::string& yaml) {
        return Build(yaml)->GetInChildren<T>(Hidden::Include);
    }

    /// The `T` of the living entity that has this name, or none.
    template <class T = Entity>
    static Ref<T> Find(std::string_view name) {
        const Ref<Entity> entity = FindEntity(name);
        return entity ? entity->Get<T>() : nullptr;
    }

    void Step(int frames = 1);
    /// Steps through this much real time.
    void Run(Seconds duration);

    /// Steps until `done` answers true, and answers whether it did within the limit.
    template <class Done>
    [[nodiscard]] bool RunUntil(Done done, Seconds limit = 30s) {
        for (const double end = Clock::RealNow() + limit.count(); !done() && Clock::RealNow() < end;) {
            Step();
        }
        return done();
    }

    /// Answers how many faults there were, and forgives them.
    static int TakeFaults();

    Runtime runtime;
    float frameTime = 0.02f;

private:
    static Ref<Entity> FindEntity(std::string_view name);
};

void PrintTo(Vec3 value, std::ostream* out);

/// `EXPECT_THAT(position, IsNear({1, 0, 2}))`.
testing::Matcher<Vec3> IsNear(Vec3 expected, float tolerance = 1e-3f);

}  // namespace tolvane::engine
