#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tolvane::online {

/// Threads for one kind of slow work, behind a queue short enough that what is admitted is answered in time.
class Lane {
public:
    Lane(int threadCount, std::size_t capacity);

    /// False when the queue is full.
    bool TryPost(std::function<void()> job);

private:
    void Work(const std::stop_token& stop);

    const std::size_t capacity;
    std::mutex mutex;
    std::condition_variable_any posted;
    std::deque<std::function<void()>> jobs;
    std::vector<std::jthread> threads;
};

}  // namespace tolvane::online
