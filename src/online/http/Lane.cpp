/*
 * Runs posted jobs on a fixed set of threads, started in order of arrival; the capacity counts
 * waiting jobs, not running ones.
 */
#include "online/http/Lane.h"

namespace tolvane::online {

Lane::Lane(int threadCount, std::size_t capacity) : capacity(capacity) {
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back([this](const std::stop_token& stop) { Work(stop); });
    }
}

bool Lane::TryPost(std::function<void()> job) {
    {
        const std::scoped_lock lock(mutex);
        if (jobs.size() >= capacity) {
            return false;
        }
        jobs.push_back(std::move(job));
    }
    posted.notify_one();
    return true;
}

void Lane::Work(const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    // A stop ends the wait only once the queue is empty, so jobs already posted still run.
    while (posted.wait(lock, stop, [this] { return !jobs.empty(); })) {
        const auto job = std::move(jobs.front());
        jobs.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace tolvane::online
