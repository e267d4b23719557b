#pragma once

#include <chrono>

namespace tolvane::engine {

/// Holds a loop to a frame rate. Frames are due at even intervals, so oversleeping one does not lower the
/// rate; but a loop that has fallen a whole frame behind starts afresh, and never hurries to make up for it.
class FrameLimiter {
public:
    using Time = std::chrono::steady_clock::time_point;

    /// When the next frame should begin, given that the last one was done at `now`.
    Time NextFrameDue(Time now, int framesPerSecond);

    /// Sleeps until the next frame is due, and answers the seconds since the last one began.
    float Wait(int framesPerSecond);

private:
    Time due;
    Time lastStart = std::chrono::steady_clock::now();
};

}  // namespace tolvane::engine
