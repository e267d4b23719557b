#include "engine/audio/synth/Synthesiser.h"

#include <map>

#include "engine/audio/synth/Reverb.h"
#include "engine/audio/synth/Voice.h"

namespace tolvane::engine::synth {
namespace {

using Channels = std::vector<std::vector<float>>;

constexpr float kLowestHeard = 28.0f;  ///< In hertz; what is lower only uses up headroom.
constexpr double kEndFade = 0.005;     ///< In seconds.
constexpr float kFullScale = 32767.0f;

/// Keeps the power the same wherever the track stands.
float PanGain(float pan, std::size_t channel, std::size_t channels) {
    return channels == 1 ? 1.0f : std::sqrt(channel == 0 ? 1.0f - pan : 1.0f + pan);
}

void PlayTrack(const Track& track, double barLength, Channels& mix) {
    // A tune repeats its notes many times over, so each is worked out once.
    std::map<std::pair<int, float>, std::vector<float>> played;
    for (const Note& note : track.bars.notes) {
        const auto held = static_cast<float>(note.length * barLength);
        std::vector<float>& samples = played[{note.key, held}];
        if (samples.empty()) {
            samples = PlayLayers(track.instrument.layers, KeyFrequency(note.key + track.transpose), held);
        }
        for (const int bar : track.at) {
            for (std::size_t channel = 0; channel < mix.size(); ++channel) {
                MixInto(mix[channel], samples, (bar - 1 + double{note.start}) * barLength,
                        track.gain * note.strength * PanGain(track.pan, channel, mix.size()));
            }
        }
    }
}

/// What rings on past the end of a loop is heard over its beginning, so the seam is like any other moment.
void WrapAround(std::vector<float>& samples, std::size_t length) {
    for (std::size_t i = length; i < samples.size(); ++i) {
        samples[i % length] += samples[i];
    }
    samples.resize(length);
}

void FadeOut(std::vector<float>& samples, std::size_t length) {
    samples.resize(length);
    const std::size_t fade = std::min(SampleCount(kEndFade), length);
    for (std::size_t i = 0; i < fade; ++i) {
        samples[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

void Finish(std::vector<float>& samples, const Recipe& recipe, int ear) {
    if (recipe.reverb.mix > 0.0f) {
        MixInto(samples, Reverberate(samples, recipe.reverb.time, ear), 0.0, recipe.reverb.mix);
    }
    const std::size_t length = SampleCount(recipe.Length());
    samples.resize(samples.size() + SampleCount(1.0f / kLowestHeard) * 4);  // Room for the filter to settle.
    RemoveBelow(samples, kLowestHeard);
    if (recipe.IsLoop()) {
        WrapAround(samples, length);
    } else {
        FadeOut(samples, length);
    }
}

Waveform Master(const Channels& mix, const Recipe& recipe) {
    float loudest = std::numeric_limits<float>::min();
    for (const auto& channel : mix) {
        loudest = std::max(loudest, PeakOf(channel));
    }
    Waveform waveform{static_cast<int>(mix.size())};
    waveform.samples.reserve(mix.size() * mix.front().size());
    const float driven = std::tanh(recipe.drive);
    for (std::size_t i = 0; i < mix.front().size(); ++i) {
        for (const auto& channel : mix) {
            const float sample = channel[i] / loudest;
            const float rounded = recipe.drive > 0.0f ? std::tanh(sample * recipe.drive) / driven : sample;
            waveform.samples.push_back(TruncateToInt<std::int16_t>(rounded * recipe.peak * kFullScale));
        }
    }
    return waveform;
}

}  // namespace

Waveform Synthesise(const Recipe& recipe) {
    const auto held = static_cast<float>(recipe.LoopLength());
    Channels mix(recipe.IsStereo() ? 2 : 1, PlayLayers(recipe.layers, KeyFrequency(kConcertA), held));
    for (const Track& track : recipe.tracks) {
        PlayTrack(track, recipe.BarLength(), mix);
    }
    for (std::size_t channel = 0; channel < mix.size(); ++channel) {
        Finish(mix[channel], recipe, static_cast<int>(channel));
    }
    return Master(mix, recipe);
}

}  // namespace tolvane::engine::synth
