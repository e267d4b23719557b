/*
 * Runs tasks, routines, tweens and worker threads and checks when they advance and when they end.
 * Actor supplies coroutines that raise a count, so a test starts some, steps the clock and reads
 * how far they got. Tasks and tweens belong to a component and end with it; routines also stop
 * when their entity is hidden. The last tests need no scene: they check the block recycler and the
 * two helpers that share work between threads.
 */
#include <set>

#include "apps/allocations/Allocations.h"
#include "engine/base/Recycler.h"
#include "engine/flow/Workers.h"
#include "tests/support/SceneTest.h"

namespace tolvane::engine {
namespace {

class Actor final : public Component {
public:
    // A cancelled wait does not return here, so the count stays as it was.
    Task CountAfter(Seconds delay, CancelToken token = CancelToken()) {
        co_await Wait(delay, token);
        ++count;
    }

    Task CountAfterRealTime(Seconds delay) {
        co_await WaitRealTime(delay);
        ++count;
    }

    // The inner task counts once and this one once more. If the token is cancelled during the
    // wait, neither does.
    Task CountTwice(CancelToken token) {
        co_await CountAfter(100ms, token);
        ++count;
    }

    // Uses an empty Ref, but after a frame, so the fault arises when the task is resumed and not
    // in the call that started it.
    Task Fail() {
        co_await NextFrame();
        Ref<Actor>()->count = 1;
    }

    Task CountAfterFailure() {
        co_await Fail();
        ++count;
    }

    // Counts at once when called, before the first suspension, then once per frame. It does not
    // end by itself, so it relies on its owner's end.
    Task CountFrames() {
        const auto held = std::make_unique<int>();  // The sanitizer sees it if the frame is never freed.
        while (true) {
            ++count;
            co_await NextFrame();
        }
    }

    // The same wait as in CountAfter, but as a Routine, so that the tests can tell the two apart.
    Routine CountLater() {
        co_await Wait(100ms);
        ++count;
    }

    int count = 0;
};

class FlowTest : public SceneTest {
protected:
    float X() const { return actor->transform->Position().x; }
    TransformTweens Animate() const { return actor->Animate(actor->transform); }

    Ref<Actor> actor = Entity::Create("Actor")->Add<Actor>();
};

TEST_F(FlowTest, AWaitRunsOnTheScaledClockUnlessItAsksForRealTime) {
    Clock::SetScale(0.5f);
    actor->CountAfter(100ms);
    // At half speed 100 ms take 200 ms of real time, which is ten frames of 20 ms; after nine the
    // wait is still on.
    Step(9);
    EXPECT_EQ(actor->count, 0);
    Step();
    EXPECT_EQ(actor->count, 1);

    Clock::SetScale(0.0f);
    actor->CountAfter(1ms);
    actor->CountAfterRealTime(100ms);
    // With the clock at zero even a wait of 1 ms does not end. Five frames make up 100 ms of real
    // time, so one of the two counts.
    Step(5);
    EXPECT_EQ(actor->count, 2);
}

TEST_F(FlowTest, ACancelledOrFaultedWaitEndsWhoeverAwaitsIt) {
    CancelSource source;
    actor->CountTwice(source.Token());
    Run(100ms);
    EXPECT_EQ(actor->count, 2);

    actor->CountTwice(CancelToken::Linked(source.Token(), actor->DestroyToken()));
    actor->CountAfterFailure();
    // Renew cancels the tokens handed out before, and the linked token passes that on.
    source.Renew();
    Run(200ms);
    EXPECT_EQ(actor->count, 2);
    // The failure ends both Fail and the task that awaits it, but is reported once. The
    // cancellation is no fault.
    EXPECT_EQ(TakeFaults(), 1);
    EXPECT_EQ(Tasks::Count(), 0);
}

TEST_F(FlowTest, HidingStopsRoutinesButNotTasks) {
    actor->CountLater();
    actor->CountAfter(100ms);
    actor->entity->SetActive(false);
    // Asked for while hidden, so it does not run, and showing the entity does not revive the
    // earlier one. The one count comes from the task.
    actor->CountLater();
    actor->entity->SetActive(true);
    Run(200ms);
    EXPECT_EQ(actor->count, 1);

    // Stopped through the actor, then through its handle; the last one is left to count.
    actor->CountLater();
    actor->StopRoutines();
    actor->CountLater().Stop();
    actor->CountLater();
    Run(200ms);
    EXPECT_EQ(actor->count, 2);
}

TEST_F(FlowTest, TasksTweensAndSubscriptionsEndWithTheirOwner) {
    const Ref<Entity> target = Entity::Create("Target");
    Event<> event;
    int calls = 0;
    actor->CountFrames();
    actor->CountTwice({});
    // Moves another entity, so what ends it is the loss of its owner and not of its target.
    actor->Animate(target->transform).X(10, 1s).Ease(Ease::Linear).OnComplete([&] { ++calls; });
    event.Subscribe(actor.Get(), [&] { ++calls; });
    actor->entity->Destroy(40ms);
    Run(2s);
    event.Raise();
    EXPECT_EQ(calls, 0);
    // Two frames of 20 ms pass before the owner goes: 40 ms at 10 units per second are 0.4.
    EXPECT_NEAR(target->transform->Position().x, 0.4f, 1e-4f);
    EXPECT_EQ(Tasks::Count() + Tweens::Count(), 0);
}

TEST_F(FlowTest, ATweenEasesOutFromWhereItsTargetIsWhenItBegins) {
    Animate().X(10, 1s).Delay(200ms);
    actor->transform->SetPosition({2, 0, 0});
    // The tween begins at 200 ms and takes its start, 2, from there. At 700 ms it is halfway,
    // where easing out has covered 1 - 0.5 * 0.5 = 0.75 of the 8 units: 2 + 6 = 8.
    Run(700ms);
    EXPECT_NEAR(X(), 8.0f, 1e-3f);
    Run(500ms);
    EXPECT_EQ(X(), 10.0f);
}

TEST_F(FlowTest, LoopsRestartReturnOrGoOn) {
    const struct {
        Loop loop;
        float midway, end;
    } cases[] = {{Loop::Restart, 2, 10}, {Loop::Yoyo, 8, 0}, {Loop::Incremental, 12, 20}};
    for (const auto& [loop, midway, end] : cases) {
        actor->transform->SetPosition(kZero);
        const Tween tween = Animate().X(10, 1s).Ease(Ease::Linear).Loops(2, loop);
        Run(1.2s);
        EXPECT_NEAR(X(), midway, 1e-3f) << EnumName(loop);
        Run(0.8s);
        EXPECT_NEAR(X(), end, 1e-3f) << EnumName(loop);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(FlowTest, ASlowMotionTweenCannotUndoAPause) {
    // The tween sets the very clock it runs on. Once the scale is zero it gets no more time, and
    // one further write from it would lift the pause.
    TweenValue(actor.Get(), 1.0f, 0.05f, 0.35s, Clock::SetScale);
    Step(2);
    Clock::SetScale(0.0f);
    Step(10);
    EXPECT_EQ(Clock::Scale(), 0.0f);
}

TEST_F(FlowTest, ASequenceRunsInOrderAndCanBeCompletedOrKilled) {
    std::string order;
    const auto make = [&] {
        return Sequence(actor.Get())
            .Append(Animate().X(1, 100ms).OnComplete([&] { order += "a"; }))
            .AppendInterval(100ms)
            .AppendCallback([&] { order += "b"; })
            .Append(Animate().X(3, 100ms))
            .OnComplete([&] { order += "c"; });
    };
    const Tween killed = make();
    // Part a ends at 100 ms and the interval at 200 ms, so the kill falls in between: b and c are
    // not called and X stays where a left it.
    Run(160ms);
    killed.Kill();
    Run(1s);
    EXPECT_EQ(order, "a");
    EXPECT_EQ(X(), 1.0f);

    // Complete goes through all that is left within the call, callbacks in order, without a step
    // of the clock.
    make().Complete();
    EXPECT_EQ(order, "aabc");
    EXPECT_EQ(X(), 3.0f);
}

TEST_F(FlowTest, APathIsTravelledAtConstantSpeed) {
    const Path path({kZero, {1, 0, 0}, {1, 0, 9}}, PathType::Linear);
    // AtSpeed sets the time in place of the 0s. One second at speed 5 covers 5 units: 1 along x,
    // then 4 along z.
    Animate().Follow(path, 0s).AtSpeed(5).Ease(Ease::Linear);
    Run(1s);
    EXPECT_THAT(actor->transform->Position(), IsNear({1, 0, 4}));

    const Path curve({kZero, {2, 0, 2}, {0, 0, 10}}, PathType::CatmullRom);
    // Ten draw steps lead to the second point, which the curve must pass through.
    EXPECT_THAT(curve.DrawPoints()[10], IsNear({2, 0, 2}));
    // The second stretch is much longer than the first, yet equal parts of the parameter must
    // cover equal distances.
    EXPECT_NEAR(Distance(curve.At(0.1f), curve.At(0.12f)), Distance(curve.At(0.6f), curve.At(0.62f)), 0.02f);
}

TEST_F(FlowTest, TurnsTakeTheShortWayAndWobblesEndWhereTheyBegan) {
    Animate().Rotate(Vec3{0, 340, 0}, 1s).Ease(Ease::Linear);
    Animate().PunchScale(kOne, 0.5s);
    Run(100ms);
    // From 0 to 340 the short way is 20 degrees backwards; a tenth of it is -2, read as 358. The
    // long way would give 34.
    EXPECT_NEAR(actor->transform->EulerAngles().y, 358.0f, 0.01f);
    EXPECT_GT(actor->transform->LocalScale().x, 1.5f);
    Run(1s);
    Animate().ShakeScale(0.3s, 0.5f);
    Run(1s);
    // Compared exactly: a punch or a shake must leave no remainder in the scale.
    EXPECT_EQ(actor->transform->LocalScale(), kOne);
}

TEST_F(FlowTest, AStallIsCappedAndTheStepsOwedAreTaken) {
    int steps = 0;
    Runtime::On(Phase::Physics).Subscribe(actor.Get(), [&] { ++steps; });
    // However long the frame, it takes at most five physics steps, and the rest of the 30 s is
    // dropped.
    runtime.Step(30.0f);
    EXPECT_EQ(steps, 5);
    frameTime = 1.0f / 60;
    // One second at 60 frames is 50 steps of 0.02 s. Frames are shorter than a step, so time left
    // over must carry into the next frame for the total to reach 5 + 50.
    Step(60);
    EXPECT_EQ(steps, 55);
}

TEST_F(FlowTest, AWaitingTaskAndARunningTweenAllocateNothing) {
    actor->CountFrames();
    Animate().Spin({0, 360, 0}, 1s).Loops(kForever);
    const std::size_t atFirst = AllocationCount();
    // The first frames may still allocate; what counts is that the hundred after them do not.
    Step(5);
    const std::size_t before = AllocationCount();
    Step(100);
    EXPECT_GT(before, atFirst) << "the counter works";
    EXPECT_EQ(AllocationCount(), before);
    // One count at the call and one for each of the 105 frames.
    EXPECT_EQ(actor->count, 106);
}

TEST_F(FlowTest, TasksAndTweensMadeAfterOthersEndedTakeTheirMemory) {
    if (!Recycler::kKeepsBlocks) {
        GTEST_SKIP() << "the sanitizer's build keeps no blocks";
    }
    const auto startBoth = [this] {
        actor->CountAfter(100ms);
        Animate().Spin({0, 90, 0}, 100ms);
    };
    startBoth();
    // 400 ms, long enough for the task and the tween to end and give back their memory before the
    // second round.
    Step(20);
    const std::size_t before = AllocationCount();
    startBoth();
    Step(20);
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(actor->count, 2);
}

TEST(RecyclerTest, HandsOutAGivenBackBlockOnlyForItsOwnSize) {
    if (!Recycler::kKeepsBlocks) {
        GTEST_SKIP() << "the sanitizer's build keeps no blocks";
    }
    void* small = Recycler::Take(40);
    Recycler::Give(small, 40);
    void* other = Recycler::Take(200);
    EXPECT_NE(other, small);
    // Both 40 and 33 round up to 48, so they share a block, while 200 rounds up to 208. For the
    // same reason the block may be given back as 33.
    EXPECT_EQ(Recycler::Take(33), small) << "sizes are kept by sixteens";
    Recycler::Give(small, 33);
    Recycler::Give(other, 200);
    void* large = Recycler::Take(1 << 20);
    Recycler::Give(large, 1 << 20);
}

TEST(SideThreadTest, RunsBesideTheCallerAndPassesOnWhatEitherThrows) {
    SideThread side;
    const std::thread::id caller = std::this_thread::get_id();
    for (int round = 0; round < 100; ++round) {
        std::atomic<int> sum = 0;
        std::thread::id worker;
        // The first function runs on the side thread, the second on the caller. Alongside returns
        // once both are done, so worker can be read without a lock.
        side.Alongside(
            [&] {
                worker = std::this_thread::get_id();
                sum += 1;
            },
            [&] { sum += 2; });
        ASSERT_EQ(sum, 3);
        ASSERT_NE(worker, caller);
    }
    const auto fails = [](const char* what) { return [what] { throw std::runtime_error(what); }; };
    EXPECT_THAT([&] { side.Alongside(fails("work"), [] {}); },
                testing::ThrowsMessage<std::runtime_error>(testing::StrEq("work")));
    // When both throw, the caller's own failure is the one that comes out.
    EXPECT_THAT([&] { side.Alongside(fails("work"), fails("meanwhile")); },
                testing::ThrowsMessage<std::runtime_error>(testing::StrEq("meanwhile")));
    bool done = false;
    // A failure must leave the thread fit for more work.
    side.Alongside([&] { done = true; }, [] {});
    EXPECT_TRUE(done);
}

TEST(CrewTest, SharesEveryIndexOnceOverItsThreadsAndPassesOnWhatFails) {
    Crew crew(3);
    // The caller works too, so three helpers make four.
    EXPECT_EQ(crew.Size(), 4);
    for (const int count : {1, 2, 4, 50, 0, 7}) {
        for (int round = 0; round < 20; ++round) {
            std::vector<int> calls(static_cast<std::size_t>(count));
            // No lock is needed, as each index goes to one thread. The counts include none at all
            // and fewer than there are threads.
            crew.Share(count, [&](int index) { ++calls.at(index); });
            ASSERT_THAT(calls, testing::Each(1));
        }
    }
    std::mutex mutex;
    std::set<std::thread::id> threads;
    // One thread may happen to take all 64 indices. The short sleep gives the others time to join
    // in, and more rounds follow until a second one has been seen.
    for (int round = 0; round < 50 && threads.size() < 2; ++round) {
        crew.Share(64, [&](int) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            const std::scoped_lock lock(mutex);
            threads.insert(std::this_thread::get_id());
        });
    }
    EXPECT_GE(threads.size(), 2U);
    EXPECT_THAT(
        [&] {
            crew.Share(10, [](int index) {
                if (index == 6)
                    throw std::runtime_error("six");
            });
        },
        testing::ThrowsMessage<std::runtime_error>(testing::StrEq("six")));
    std::atomic<int> after = 0;
    crew.Share(10, [&](int) { ++after; });
    EXPECT_EQ(after, 10);
    // When every index fails at once, one failure comes out and the crew goes on.
    for (int round = 0; round < 20; ++round) {
        EXPECT_THROW(crew.Share(16, [](int index) { throw std::runtime_error(std::to_string(index)); }),
                     std::runtime_error);
        after = 0;
        crew.Share(16, [&](int) { ++after; });
        ASSERT_EQ(after, 16);
    }
}

// A list made on a side thread shares its work there: the crew must not care which thread made it, which
// shares from it, or which drops it, and may be dropped before its helpers have had anything to do.
TEST(CrewTest, ServesAndIsDroppedFromAnyThreadBusyOrIdle) {
    std::unique_ptr<Crew> crew;
    std::jthread([&] { crew = std::make_unique<Crew>(5); }).join();
    for (int round = 0; round < 200; ++round) {
        const int count = 1 + round % 23;
        std::vector<int> there(static_cast<std::size_t>(count));
        // The temporary thread is joined at the end of the statement, so the crew is handed from
        // thread to thread and not used by two at once.
        std::jthread([&] { crew->Share(count, [&](int index) { ++there.at(index); }); }).join();
        ASSERT_THAT(there, testing::Each(1)) << round;
        std::vector<int> here(static_cast<std::size_t>(count));
        crew->Share(count, [&](int index) { ++here.at(index); });
        ASSERT_THAT(here, testing::Each(1)) << round;
    }
    std::jthread([&] { crew.reset(); }).join();
    for (int round = 0; round < 50; ++round) {
        Crew idle(4);
        // Odd rounds drop the crew before it had any work, even ones after a share of three among
        // five threads.
        if (round % 2 == 0) {
            std::atomic<int> done = 0;
            idle.Share(3, [&](int) { ++done; });
            ASSERT_EQ(done, 3);
        }
    }
}

}  // namespace
}  // namespace tolvane::engine
