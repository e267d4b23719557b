/*
 * Lays out keys along the phase, gives each a slope, and reads values between them as a cubic
 * Hermite curve. The slopes come from the stretches between neighbours, so all keys must be in
 * place before any slope is worked out.
 */
#include "engine/animation/Curve.h"

namespace tolvane::engine {
namespace {

/// Level at a peak or a dip, else the harmonic mean, which is gentle enough never to overshoot.
Vec3 SlopeBetween(Vec3 before, Vec3 after) {
    // Slopes of 1 and 3 give 1.5, while 1 and -3 give 0. The sign test also keeps the sum below
    // the line from being zero.
    const auto axis = [](float a, float b) { return a * b > 0.0f ? 2.0f * a * b / (a + b) : 0.0f; };
    return {axis(before.x, after.x), axis(before.y, after.y), axis(before.z, after.z)};
}

}  // namespace

Curve::Curve(std::span<const Vec3> values, std::span<const float> phases, bool loops) {
    if (values.size() == 1) {
        keys.push_back({.value = values.front()});
    }
    if (values.size() <= 1) {
        return;
    }
    // A loop has one stretch more, back to its first value: four values lie at 0, 0.25, 0.5 and
    // 0.75, but without a loop at 0, 1/3, 2/3 and 1.
    const auto stretches = static_cast<float>(loops ? values.size() : values.size() - 1);
    for (std::size_t i = 0; i < values.size(); ++i) {
        keys.push_back(
            {phases.size() == values.size() ? phases[i] : static_cast<float>(i) / stretches, values[i]});
    }
    if (loops && keys.back().phase < 1.0f) {
        keys.push_back({1.0f, values.front()});
    }
    // The end keys are left out, so without a loop their slopes stay zero.
    for (std::size_t i = 1; i + 1 < keys.size(); ++i) {
        keys[i].slope = SlopeBetween(SlopeAfter(i - 1), SlopeAfter(i));
    }
    if (loops) {
        keys.front().slope = keys.back().slope = SlopeBetween(SlopeAfter(keys.size() - 2), SlopeAfter(0));
    }
}

Vec3 Curve::SlopeAfter(std::size_t key) const {
    return (keys[key + 1].value - keys[key].value) / (keys[key + 1].phase - keys[key].phase);
}

Vec3 Curve::At(float phase) const {
    if (keys.empty()) {
        return kZero;
    }
    // The search starts at the second key, so there is always a key before `next`.
    const auto next =
        std::find_if(keys.begin() + 1, keys.end(), [=](const Key& key) { return key.phase > phase; });
    const Key& from = *(next - 1);
    if (next == keys.end()) {
        return from.value;
    }
    const float length = next->phase - from.phase;
    const float t = Clamp01((phase - from.phase) / length);
    // The bend is zero at both keys, so the slopes shape the way between them without moving
    // either.
    const Vec3 bend = (from.slope * (1.0f - t) - next->slope * t) * (t * (1.0f - t) * length);
    return LerpUnclamped(from.value, next->value, t * t * (3.0f - 2.0f * t)) + bend;
}

}  // namespace tolvane::engine
