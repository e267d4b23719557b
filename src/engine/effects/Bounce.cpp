/*
 * Works out a throw without stepping it, by going through its flights until it comes to the one
 * under way.
 */
#include "engine/effects/Bounce.h"

#include "engine/base/Scalar.h"

namespace tolvane::engine {
namespace {

constexpr int kFlights = 3;
constexpr float kRiseKept = 0.3f;
constexpr float kPaceKept = 0.45f;

}  // namespace

Bounce Bounce::After(float seconds, float height, float rise, float gravity) {
    height = std::max(height, 0.0f);
    float travel = 0.0f;
    float pace = 1.0f;
    for (int flight = 0; flight < kFlights; ++flight) {
        // The speed at the floor follows from the height lost. From height 0 with a rise of 6 it
        // is 6 again, and under a gravity of 24 that flight lasts 0.5 seconds.
        const float impact = std::sqrt(rise * rise + 2.0f * gravity * height);
        const float airTime = (rise + impact) / gravity;
        if (seconds < airTime) {
            return {height + (rise - gravity * seconds / 2.0f) * seconds, travel + pace * seconds};
        }
        seconds -= airTime;
        travel += pace * airTime;
        pace *= kPaceKept;
        rise = impact * kRiseKept;
        height = 0.0f;
    }
    return {0.0f, travel};
}

}  // namespace tolvane::engine
