#include "online/service/Throttle.h"

#include <algorithm>

namespace tolvane::online {

bool Throttle::TryTake(const std::string& name, std::chrono::sys_seconds now) {
    const std::scoped_lock lock(mutex);
    ForgetRested(now);
    auto& rested = restedAt[name];
    // The upper bound keeps a clock that was set back from locking anyone out for the difference.
    rested = std::clamp(rested, now, now + burst * interval);
    if (rested + interval > now + burst * interval) {
        return false;
    }
    rested += interval;
    return true;
}

void Throttle::Refund(const std::string& name) {
    const std::scoped_lock lock(mutex);
    if (const auto found = restedAt.find(name); found != restedAt.end()) {
        found->second -= interval;
    }
}

/// Sweeps whenever the map has doubled, so an attempt costs constant time on average.
void Throttle::ForgetRested(std::chrono::sys_seconds now) {
    if (restedAt.size() > sweepAtSize) {
        std::erase_if(restedAt, [now](const auto& entry) { return entry.second <= now; });
        sweepAtSize = 2 * restedAt.size();
    }
}

}  // namespace tolvane::online
