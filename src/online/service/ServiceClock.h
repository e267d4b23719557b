#pragma once

#include <atomic>
#include <chrono>

namespace tolvane::online {

/// The time the service goes by: the system's or a standing one, plus an offset. Any thread may read it.
class ServiceClock {
public:
    enum class Pace { RealTime, Standing };

    explicit ServiceClock(Pace pace = Pace::RealTime) : pace(pace) {}

    std::chrono::sys_seconds Now() const {
        return std::chrono::floor<std::chrono::seconds>(Base() + offset.load());
    }
    void Set(std::chrono::sys_seconds time) { offset = time - Base(); }
    void Advance(std::chrono::microseconds step) { offset = offset.load() + step; }

private:
    using Instant = std::chrono::sys_time<std::chrono::microseconds>;

    Instant Base() const {
        using std::chrono::system_clock;
        return pace == Pace::Standing ? Instant()
                                      : std::chrono::floor<Instant::duration>(system_clock::now());
    }

    const Pace pace;
    std::atomic<std::chrono::microseconds> offset{};
};

}  // namespace tolvane::online
