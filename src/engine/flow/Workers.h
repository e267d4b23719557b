#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Object.h"

namespace tolvane::engine {

/// Calls `work` for every index below `count`, spread over the processors, and returns when all are done. A
/// call may change only what is its index's own.
void InParallel(int count, const std::function<void(int index)>& work);

/// A thread kept for work that goes on beside the caller's within a frame, such as a picture's list of
/// triangles while the driver takes the scenery's.
class SideThread {
public:
    SideThread();
    ~SideThread();
    SideThread(const SideThread&) = delete;
    SideThread& operator=(const SideThread&) = delete;

    /// Runs `work` on the thread and `meanwhile` on the caller's, and returns when both are done. `work` may
    /// touch only what `meanwhile` leaves alone. What either throws comes out, the caller's first.
    void Alongside(std::function<void()> work, const std::function<void()>& meanwhile);

private:
    void Serve(const std::stop_token& stop);

    std::mutex mutex;
    std::condition_variable_any changed;
    std::function<void()> job;
    bool busy = false;
    std::exception_ptr failure;
    std::jthread thread;  ///< Last, so that it stops before the rest goes.
};

/// Threads kept for work that a frame shares out, such as placing the triangles of a picture's list. Starting
/// threads for it every frame would cost more than the work.
class Crew {
public:
    /// With `helpers` threads beside the caller's.
    explicit Crew(int helpers);
    ~Crew();
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    int Size() const { return static_cast<int>(threads.size()) + 1; }
    /// Calls `work` for every index below `count`, on the crew and the caller's thread, and returns when all
    /// are done. A call may change only what is its index's own. What one throws comes out, the first only.
    void Share(int count, const std::function<void(int index)>& work);

private:
    void Serve(const std::stop_token& stop);
    /// Takes indices until none are left.
    void TakeTurns();

    std::mutex mutex;
    std::condition_variable_any changed;
    const std::function<void(int)>* job = nullptr;
    int jobCount = 0;
    std::atomic<int> next = 0;
    int round = 0;    ///< Goes up with each Share, so that a helper joins each once.
    int working = 0;  ///< Helpers still in this round.
    std::exception_ptr failure;
    std::vector<std::jthread> threads;  ///< Last, so that they stop before the rest goes.
};

/// Does slow work off the main thread, and hands the results over at the start of a frame.
class Workers {
public:
    /// In lockstep every result is handed over in the frame after it was asked for, however long that takes.
    explicit Workers(bool lockstep);
    ~Workers();

    /// `work` runs on another thread and must touch nothing of the game. `done` gets what it returns on the
    /// main thread, unless `owner` is gone by then. If `work` throws, that is a fault of the owner.
    template <class Work, class Done>
    void Run(const Object* owner, Work work, Done done) {
        using Result = std::invoke_result_t<Work>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        Queue(
            owner->Id(), [task] { (*task)(); },
            [task, done = std::move(done)]() mutable { done(task->get_future().get()); });
    }

    /// Calls `done` for the work that has finished.
    void Deliver();

private:
    struct Job {
        ObjectId owner;
        std::future<void> finished;
        std::function<void()> done;
    };

    void Queue(ObjectId owner, std::function<void()> work, std::function<void()> done);
    void Serve(const std::stop_token& stop);

    const bool lockstep;
    std::vector<Job> jobs;  ///< Main thread only.
    std::mutex mutex;
    std::condition_variable_any queued;
    std::deque<std::packaged_task<void()>> queue;
    std::vector<std::jthread> threads;
};

}  // namespace tolvane::engine
