#pragma once

#include <chrono>
#include <cstdint>

#include "engine/base/Scalar.h"

namespace tolvane::engine {

using namespace std::chrono_literals;

/// Any duration converts to this: 100ms, 0.35s, or Seconds(reloadTime).
using Seconds = std::chrono::duration<float>;

/// Seconds cut down to whole milliseconds.
constexpr std::chrono::milliseconds WholeMs(float seconds) {
    return std::chrono::milliseconds(TruncateToInt(seconds * 1000.0f));
}

/// The game's time, in seconds. It is scaled unless a name says real.
class Clock {
public:
    static constexpr float kDefaultFixedStep = 0.02f;
    /// A stall counts as a frame of this length, so it never becomes a burst of catching up.
    static constexpr float kLongestFrame = 0.1f;

    /// This frame's time; during a physics step, the step's.
    static float Delta() { return state.inFixedStep ? state.stepTaken : state.delta; }
    static float RealDelta() { return state.realDelta; }
    static double Now() { return state.now; }
    static double RealNow() { return state.realNow; }
    static std::int64_t Frame() { return state.frame; }

    static float Scale() { return state.scale; }
    /// Takes effect from the next frame. A scale of exactly 1 also puts the physics step back to its default.
    static void SetScale(float scale);

    static float FixedStep() { return state.fixedStep; }
    static void SetFixedStep(float step);
    /// How far the frame has got from the last physics step to the next, from 0 to 1.
    static float FixedStepFraction();

    /// Frames a second that the host holds the game to.
    static int TargetFrameRate() { return state.targetFrameRate; }
    static void SetTargetFrameRate(int rate) { state.targetFrameRate = std::max(rate, 1); }

    // For the loop.
    static void Reset();
    static void BeginFrame(float realSeconds);
    /// Ends the physics step that is running, and begins the next if the frame still owes one.
    static bool NextFixedStep();

private:
    struct State {
        double now = 0.0;
        double realNow = 0.0;
        double owed = 0.0;  ///< Time that physics has not stepped through yet.
        std::int64_t frame = 0;
        float delta = 0.0f;
        float realDelta = 0.0f;
        float scale = 1.0f;
        float fixedStep = kDefaultFixedStep;
        float stepTaken = kDefaultFixedStep;
        bool inFixedStep = false;
        int targetFrameRate = 60;
    };

    static State state;
};

}  // namespace tolvane::engine
