/*
 * Paces a loop by sleeping until a due time that advances in even steps, whatever the clock says.
 */
#include "engine/host/FrameLimiter.h"

#include <thread>
#include <utility>

namespace tolvane::engine {

FrameLimiter::Time FrameLimiter::NextFrameDue(Time now, int framesPerSecond) {
    const auto interval = Time::duration(std::chrono::seconds(1)) / framesPerSecond;
    due += interval;
    // At 50 frames a second, with the last frame due at 100 ms, the next is due at 120. A loop
    // done at 130 goes on at once and keeps that beat; one done at 141 starts a new beat there.
    if (now > due + interval) {
        due = now;
    }
    return due;
}

float FrameLimiter::Wait(int framesPerSecond) {
    std::this_thread::sleep_until(NextFrameDue(std::chrono::steady_clock::now(), framesPerSecond));
    const Time start = std::chrono::steady_clock::now();
    return std::chrono::duration<float>(start - std::exchange(lastStart, start)).count();
}

}  // namespace tolvane::engine
