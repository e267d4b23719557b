#pragma once

#include <chrono>

namespace tolvane::engine {

/// Adds the wall time of a scope to a total. The totals are for benchmarks; the simulation never reads them.
class TimeSpent {
public:
    explicit TimeSpent(std::chrono::nanoseconds& total) : total(total) {}
    TimeSpent(const TimeSpent&) = delete;
    TimeSpent& operator=(const TimeSpent&) = delete;
    ~TimeSpent() { total += std::chrono::steady_clock::now() - start; }

private:
    std::chrono::nanoseconds& total;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

}  // namespace tolvane::engine
