/*
 * Spreads work over threads in four ways: a one-off parallel loop, a single thread beside the
 * caller, a standing crew that shares out indices, and a queue for slow jobs. The first three
 * return only when the work is done, so it may use the caller's locals. Queued jobs outlast the
 * call, and Deliver later runs their callbacks on the thread that calls it. The standing threads
 * sleep on a condition variable until there is work or a stop is requested.
 */
#include "engine/flow/Workers.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/base/Faults.h"

namespace tolvane::engine {
namespace {

/// Enough that a slow download never holds up a scene.
constexpr std::size_t kMostThreads = 4;
/// Fewer are done sooner than a thread is started for them.
constexpr int kFewestCallsPerThread = 4;

}  // namespace

void InParallel(int count, const std::function<void(int index)>& work) {
    std::atomic<int> next = 0;
    const auto takeTurns = [&] {
        for (int index = next++; index < count; index = next++) {
            work(index);
        }
    };
    // 20 calls on 8 processors give 5 threads, the caller's among them; 7 calls give 1, so no
    // helper starts. If the processor count is unknown it is 0, and the caller does everything.
    const int threads =
        std::min(count / kFewestCallsPerThread, static_cast<int>(std::thread::hardware_concurrency()));
    std::vector<std::future<void>> helpers;
    for (int started = 1; started < threads; ++started) {
        helpers.push_back(std::async(std::launch::async, takeTurns));
    }
    takeTurns();
    for (std::future<void>& helper : helpers) {
        // Waits for the helper, which uses this function's locals, and passes on what it threw.
        helper.get();
    }
}

// The thread may enter Serve at once, so the members that Serve uses must be declared before it.
SideThread::SideThread() : thread([this](const std::stop_token& stop) { Serve(stop); }) {}

SideThread::~SideThread() {
    thread.request_stop();
}

void SideThread::Alongside(std::function<void()> work, const std::function<void()>& meanwhile) {
    {
        const std::scoped_lock lock(mutex);
        job = std::move(work);
        busy = true;
    }
    changed.notify_all();
    std::exception_ptr here;
    try {
        meanwhile();
    } catch (...) {
        // Held back until the side thread is done, since its work may still be using what the
        // caller's stack holds.
        here = std::current_exception();
    }
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return !busy; });
    const std::exception_ptr there = std::exchange(failure, nullptr);
    lock.unlock();
    if (here || there) {
        std::rethrow_exception(here ? here : there);
    }
}

void SideThread::Serve(const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    while (changed.wait(lock, stop, [this] { return busy; })) {
        lock.unlock();
        try {
            job();
        } catch (...) {
            // Needs no lock, because the caller reads it only after it has seen busy go false
            // under the lock.
            failure = std::current_exception();
        }
        lock.lock();
        busy = false;
        changed.notify_all();
    }
}

Crew::Crew(int helpers) {
    for (int i = 0; i < helpers; ++i) {
        threads.emplace_back([this](const std::stop_token& stop) { Serve(stop); });
    }
}

Crew::~Crew() {
    // All are asked to stop before the first is joined, so they wind down together.
    for (std::jthread& thread : threads) {
        thread.request_stop();
    }
    changed.notify_all();
}

void Crew::Share(int count, const std::function<void(int index)>& work) {
    if (count <= 0) {
        return;
    }
    {
        const std::scoped_lock lock(mutex);
        job = &work;
        jobCount = count;
        next = 0;
        working = static_cast<int>(threads.size());
        ++round;
    }
    changed.notify_all();
    TakeTurns();
    std::unique_lock lock(mutex);
    // Every helper must have come and gone, even one that found no index left. A late one would
    // otherwise read the job of the next round, or none.
    changed.wait(lock, [this] { return working == 0; });
    job = nullptr;
    if (const std::exception_ptr failed = std::exchange(failure, nullptr)) {
        lock.unlock();
        std::rethrow_exception(failed);
    }
}

void Crew::TakeTurns() {
    for (int index = next++; index < jobCount; index = next++) {
        // Caught inside the loop, so the other indices still get their call.
        try {
            (*job)(index);
        } catch (...) {
            const std::scoped_lock lock(mutex);
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
}

void Crew::Serve(const std::stop_token& stop) {
    int joined = 0;
    std::unique_lock lock(mutex);
    while (changed.wait(lock, stop, [&] { return round != joined; })) {
        joined = round;
        lock.unlock();
        TakeTurns();
        lock.lock();
        if (--working == 0) {
            changed.notify_all();
        }
    }
}

Workers::Workers(bool lockstep) : lockstep(lockstep) {}

Workers::~Workers() {
    const std::scoped_lock lock(mutex);
    // A stopped thread goes on while the queue has entries, so without this the destructor would
    // wait for every queued job. Jobs already running are still waited for.
    queue.clear();
}

void Workers::Queue(ObjectId owner, std::function<void()> work, std::function<void()> done) {
    std::packaged_task<void()> task(std::move(work));
    jobs.push_back({owner, task.get_future(), std::move(done)});
    // Counts the jobs not yet delivered, this one included: the third such job starts a third
    // thread, while a fifth waits for one of the four.
    if (threads.size() < std::min(jobs.size(), kMostThreads)) {
        threads.emplace_back([this](const std::stop_token& stop) { Serve(stop); });
    }
    const std::scoped_lock lock(mutex);
    queue.push_back(std::move(task));
    queued.notify_one();
}

void Workers::Serve(const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    while (queued.wait(lock, stop, [this] { return !queue.empty(); })) {
        std::packaged_task<void()> task = std::move(queue.front());
        queue.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

void Workers::Deliver() {
    // The list is taken out first, because a callback may queue new work while this loop runs.
    for (Job& job : std::exchange(jobs, {})) {
        if (lockstep) {
            job.finished.wait();
        }
        if (job.finished.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            jobs.push_back(std::move(job));
        } else if (job.owner.IsAlive()) {
            // What the work threw comes out here, when the callback made by Run asks for its
            // result.
            Faults::Guard(job.owner, job.done);
        }
    }
}

}  // namespace tolvane::engine
