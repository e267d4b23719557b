#include "engine/flow/Clock.h"

namespace tolvane::engine {
namespace {

/// A step of 0 would make every frame owe steps without end.
constexpr float kShortestFixedStep = 1e-4f;
/// Keeps rounding from putting off a step that is due to the frame after.
constexpr double kStepSlack = 1e-7;

}  // namespace

constinit Clock::State Clock::state;

void Clock::SetScale(float scale) {
    state.scale = std::max(0.0f, scale);
    if (scale == 1.0f) {
        state.fixedStep = kDefaultFixedStep;
    }
}

void Clock::SetFixedStep(float step) {
    state.fixedStep = std::max(kShortestFixedStep, step);
}

float Clock::FixedStepFraction() {
    return Clamp01(static_cast<float>(state.owed) / state.fixedStep);
}

void Clock::Reset() {
    state = {};
}

void Clock::BeginFrame(float realSeconds) {
    ++state.frame;
    state.realDelta = std::clamp(realSeconds, 0.0f, kLongestFrame);
    state.delta = state.realDelta * state.scale;
    state.realNow += state.realDelta;
    state.now += state.delta;
    state.owed += state.delta;
}

bool Clock::NextFixedStep() {
    state.inFixedStep = state.delta > 0.0f && state.owed + kStepSlack >= state.fixedStep;
    if (state.inFixedStep) {
        state.stepTaken = state.fixedStep;
        state.owed -= state.fixedStep;
    }
    return state.inFixedStep;
}

}  // namespace tolvane::engine
