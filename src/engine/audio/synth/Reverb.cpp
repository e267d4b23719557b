#include "engine/audio/synth/Reverb.h"

#include <array>

#include "engine/audio/synth/Voice.h"

namespace tolvane::engine::synth {
namespace {

/// Delays in samples. They are primes, so that their echoes seldom meet.
constexpr std::array kEchoDelays{1201, 1361, 1523, 1693, 1871, 2053};
constexpr std::array kDiffuserDelays{523, 337, 191};
constexpr int kDelayBetweenEars = 30;

constexpr float kDiffusion = 0.6f;
constexpr float kBrightness = 0.6f;       ///< How much of the treble each echo keeps.
constexpr float kLowestRinging = 180.0f;  ///< In hertz. A ringing bass only muddies the mix.
constexpr float kSilence = 0.001f;

void AddEchoes(std::span<const float> dry, std::span<float> wet, std::size_t delay, float seconds) {
    const float feedback = std::pow(kSilence, static_cast<float>(delay) / (seconds * kSampleRate));
    std::vector<float> line(delay);
    float dulled = 0.0f;
    for (std::size_t i = 0; i < wet.size(); ++i) {
        float& slot = line[i % delay];
        wet[i] += slot / kEchoDelays.size();
        dulled = Lerp(dulled, slot, kBrightness);
        slot = (i < dry.size() ? dry[i] : 0.0f) + dulled * feedback;
    }
}

void Diffuse(std::span<float> wet, std::size_t delay) {
    std::vector<float> line(delay);
    for (std::size_t i = 0; i < wet.size(); ++i) {
        float& slot = line[i % delay];
        const float stored = wet[i] + slot * kDiffusion;
        wet[i] = slot - stored * kDiffusion;
        slot = stored;
    }
}

}  // namespace

std::vector<float> Reverberate(std::span<const float> dry, float seconds, int ear) {
    std::vector<float> wet(dry.size() + SampleCount(seconds));
    for (const int delay : kEchoDelays) {
        AddEchoes(dry, wet, delay + ear * kDelayBetweenEars, seconds);
    }
    for (const int delay : kDiffuserDelays) {
        Diffuse(wet, delay + ear * kDelayBetweenEars);
    }
    RemoveBelow(wet, kLowestRinging);
    return wet;
}

}  // namespace tolvane::engine::synth
