#pragma once

#include <coroutine>
#include <type_traits>

#include "engine/base/Recycler.h"
#include "engine/base/Ref.h"
#include "engine/flow/Cancellation.h"
#include "engine/flow/Clock.h"

namespace tolvane::engine {

class Wait;
namespace detail {
class TaskState;
template <class Result>
class Promise;
}  // namespace detail

/// Timed behaviour, written top to bottom as a coroutine. It runs at once up to its first wait, and goes on
/// whether or not the Task is kept. Its owner is the Object whose member it is, or that is its first
/// argument; it ends with that owner. Awaiting it waits for its end; if it is cancelled or faults, so is
/// whoever awaits.
///
/// g++ 12 miscompiles some co_await expressions, so keep `co_await` a statement of its own whose arguments
/// are names, numbers, Refs and tokens: no ternaries, and no temporaries that hold strings or containers.
/// Take parameters by value, and never make a capturing lambda a coroutine.
class Task {
public:
    Task() = default;

    bool IsRunning() const { return static_cast<bool>(state); }
    /// Ends it at the wait it is in, or at its next.
    void Stop() const;

    bool await_ready() const;
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> awaiting) const {
        Join(awaiting.promise());
    }
    void await_resume() const {}

private:
    template <class Result>
    friend class detail::Promise;

    void Join(detail::TaskState& awaiting) const;

    Ref<detail::TaskState> state;
};

/// A task of a component that also ends when its entity is hidden, or by StopRoutines. It does not start on a
/// hidden entity.
class Routine : public Task {};

namespace detail {

/// What the scheduler knows of one coroutine. Its coroutine's frame, which holds it, is recycled.
class TaskState : public Object, public Recycled {
public:
    TaskState(ObjectId owner, CancelToken stop);
    ~TaskState() override;

    bool ShouldEnd() const { return stopped || !owner.IsAlive() || stop.IsCancelled(); }

    const ObjectId owner;
    const CancelToken stop;  ///< Ends a routine, whatever it waits for.
    std::coroutine_handle<> coroutine;
    const Wait* wait = nullptr;  ///< What it waits for, unless that is another task.
    Ref<TaskState> awaitedBy;
    bool stopped = false;

protected:
    void Returned();
    void Faulted();
};

template <class Result>
class Promise : public TaskState {
public:
    template <class Owner, class... Args>
    explicit Promise(const Owner& owner, const Args&...) : TaskState(owner.Id(), StopToken(owner)) {}

    Result get_return_object() {
        coroutine = std::coroutine_handle<Promise>::from_promise(*this);
        Result task;
        task.state = this;
        return task;
    }

    /// Lets a routine on a hidden entity stay suspended, for the scheduler to clear away.
    struct Beginning : std::suspend_always {
        explicit Beginning(bool runs) : runs(runs) {}
        bool await_ready() const noexcept { return runs; }
        bool runs;
    };

    Beginning initial_suspend() const { return Beginning(!ShouldEnd()); }
    std::suspend_never final_suspend() const noexcept { return {}; }
    void return_void() { Returned(); }
    void unhandled_exception() { Faulted(); }

private:
    template <class Owner>
    static CancelToken StopToken(const Owner& owner) {
        if constexpr (std::is_same_v<Result, Routine>) {
            return owner.RoutineToken();
        } else {
            return {};
        }
    }
};

}  // namespace detail

/// `co_await Wait(100ms)`: waits on the scaled clock. Every wait lasts at least until the next frame. If
/// `token` is cancelled first, the task ends there, quietly.
class Wait {
public:
    explicit Wait(Seconds duration, CancelToken token = CancelToken());

    bool await_ready() const { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> task) const {
        Begin(task.promise());
    }
    void await_resume() const {}

    bool IsCancelled() const { return token.IsCancelled(); }
    bool IsOver() const;

protected:
    double (*clock)() = &Clock::Now;
    bool (*condition)(const Wait&) = nullptr;
    double end;

private:
    void Begin(detail::TaskState& task) const;

    CancelToken token;
    std::int64_t firstFrame = Clock::Frame();
};

/// Waits in real time, through slow motion and pauses.
class WaitRealTime : public Wait {
public:
    explicit WaitRealTime(Seconds duration, CancelToken token = CancelToken()) : Wait(duration, token) {
        clock = &Clock::RealNow;
        end = Clock::RealNow() + duration.count();
    }
};

/// Waits for the next frame, which also comes at time scale 0.
class NextFrame : public Wait {
public:
    explicit NextFrame(CancelToken token = CancelToken()) : Wait(0s, token) {}
};

/// Asks `test` once a frame, from the next frame on, until it answers true.
template <class Test>
class WaitUntil : public Wait {
    static_assert(std::is_trivially_destructible_v<Test>,
                  "g++ 12 would destroy this lambda's captures twice");

public:
    explicit WaitUntil(Test test, CancelToken token = CancelToken()) : Wait(0s, token), test(test) {
        condition = [](const Wait& self) -> bool { return static_cast<const WaitUntil&>(self).test(); };
    }

private:
    Test test;
};

/// The loop's side of tasks.
class Tasks {
public:
    /// Resumes the tasks whose waits are over, in the order the waits began.
    static void Update();
    /// Frees the tasks that will never run again. It is called while destroyed owners are still in memory, so
    /// the destructors of a task's locals may touch the owner's fields (but no Ref).
    static void ClearEnded();
    static void ClearAll();
    static int Count();
};

}  // namespace tolvane::engine

template <class Result, class... Args>
requires std::derived_from<Result, tolvane::engine::Task>
struct std::coroutine_traits<Result, Args...> {
    using promise_type = tolvane::engine::detail::Promise<Result>;
};
