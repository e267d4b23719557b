#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tolvane::online {

/// Allows each name a burst of attempts, and after that one per interval. Any thread may use it.
class Throttle {
public:
    Throttle(int burst, std::chrono::seconds interval) : burst(burst), interval(interval) {}

    /// Counts an attempt; false, and nothing counted, when the name has none left.
    bool TryTake(const std::string& name, std::chrono::sys_seconds now);
    /// Takes back an attempt that turned out not to count.
    void Refund(const std::string& name);

private:
    void ForgetRested(std::chrono::sys_seconds now);

    const int burst;
    const std::chrono::seconds interval;

    std::mutex mutex;
    std::unordered_map<std::string, std::chrono::sys_seconds> restedAt;  ///< When a name has its burst again.
    std::size_t sweepAtSize = 0;
};

}  // namespace tolvane::online
