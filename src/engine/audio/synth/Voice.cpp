/*
 * Renders sound layers into mono float samples. PlayLayers plays a layer afresh for each of its
 * start times and adds the result to one growing mix. PlayLayer runs the stages in place on a
 * single buffer: the oscillator fills it, then filters, overdrive and envelope shape it, and a
 * last scaling sets its peak to the layer's gain. The order matters, since each stage works on the
 * levels that the one before it left.
 */
#include "engine/audio/synth/Voice.h"

#include "engine/base/Random.h"

namespace tolvane::engine::synth {
namespace {

constexpr float kTurn = 2.0f * kPi;
/// Pitch, filters and loudness are worked out once in this many samples.
constexpr std::size_t kBlock = 16;
/// A decay falls by this many e-folds, about 43 dB, and is shifted to end at exactly nothing.
constexpr float kDecayFolds = 5.0f;
// The share of its running sum that a rumble keeps each sample. With noise within 1 either way,
// the sum stays within 1 / (1 - 0.995) = 200 instead of wandering off.
constexpr float kRumbleLeak = 0.995f;

/// Moves through evenly spaced frequencies at a steady musical pace.
float Sweep(const List<float>& points, float progress) {
    // For points 200, 400, 800 and progress 0.75, place is 1.5 and the result 400 * 2^0.5, about
    // 566. The list must not be empty and its points must be above zero.
    const float place = Clamp01(progress) * static_cast<float>(points.Count() - 1);
    const int before = static_cast<int>(place);
    // At the end of the sweep there is no next point, so the last one stands in for it and the
    // ratio is 1.
    const int after = std::min(before + 1, points.Count() - 1);
    return points[before] * std::pow(points[after] / points[before], place - static_cast<float>(before));
}

// Goes from 1 at time 0 to 0 at `decay`, and is down to about 0.08 half-way. The clamp keeps it at
// 1 for times before 0, which Envelope uses for its hold.
float Falling(float time, float decay) {
    const float end = std::exp(-kDecayFolds);
    return (std::exp(-kDecayFolds * Clamp01(time / decay)) - end) / (1.0f - end);
}

// The factors for attack, decay, release and tremolo are multiplied. Only a layer with some
// sustain looks at `held`; one without dies away by its decay, however long the note is held.
float Envelope(const SoundLayer& layer, float time, float held) {
    const float rise = Clamp01(time / layer.attack);
    const float fall = Lerp(layer.sustain, 1.0f, Falling(time - layer.attack - layer.hold, layer.decay));
    const float release = layer.sustain > 0.0f ? 1.0f - Clamp01((time - held) / layer.release) : 1.0f;
    const float dip = layer.tremolo.depth * (0.5f - 0.5f * std::cos(kTurn * layer.tremolo.rate * time));
    return rise * fall * release * (1.0f - dip);
}

// Makes one sample a call and keeps its phase in turns, from 0 up to 1. The noisy waves draw from
// the random stream, so equal seeds and steps give equal sound.
class Oscillator {
public:
    Oscillator(Wave wave, std::uint64_t seed) : wave(wave), random(seed) {}

    /// `step` is the frequency in turns a sample; `shift` bends the phase of a sine, in radians.
    float Next(float step, float shift) {
        phase += step;
        phase -= std::floor(phase);
        const auto at = static_cast<float>(phase);
        switch (wave) {
            case Wave::sine: return std::sin(kTurn * at + shift);
            case Wave::triangle: return 4.0f * std::abs(at - 0.5f) - 1.0f;
            case Wave::saw: return Saw(at, step);
            // A saw minus itself half a turn on leaves two flat levels: -0.5 - 0.5 = -1 at a
            // quarter turn, and 1 at three quarters. Both edges come out rounded.
            case Wave::square: return Saw(at, step) - Saw(Repeat(at + 0.5f, 1.0f), step);
            case Wave::noise: return Noise();
            case Wave::rumble: return drift = drift * kRumbleLeak + Noise();
            // The step serves as a chance here, so the frequency is the average number of clicks a
            // second.
            case Wave::crackle: return random.Value() < step ? Noise() : 0.0f;
        }
        return 0.0f;
    }

private:
    /// The jump is rounded off over a sample to each side; left sharp it would alias into a harsh whine.
    static float Saw(float at, float step) {
        // `after` falls from 1 to 0 in the sample past the jump, and `before` climbs likewise
        // ahead of it. Right on the jump the result is -1 + 1 = 0, midway between the two ends.
        const float after = std::max(1.0f - at / step, 0.0f);
        const float before = std::max(1.0f - (1.0f - at) / step, 0.0f);
        return 2.0f * at - 1.0f + after * after - before * before;
    }

    float Noise() { return 2.0f * random.Value() - 1.0f; }

    Wave wave;
    RandomStream random;
    double phase = 0.5;  ///< Where a saw crosses zero, away from its jump.
    float drift = 0.0f;
};

// Brings the loudest sample to `peak`. Silence stays silent, as there is no peak to divide by.
void Scale(std::span<float> samples, float peak) {
    const float found = PeakOf(samples);
    for (float& sample : samples) {
        sample = found > 0.0f ? sample / found * peak : 0.0f;
    }
}

/// Calls `work` with each block of the samples and the time at which it starts.
template <class Work>
void ForEachBlock(std::span<float> samples, Work work) {
    // The last block may be short: 40 samples give blocks of 16, 16 and 8.
    for (std::size_t first = 0; first < samples.size(); first += kBlock) {
        work(samples.subspan(first, std::min(kBlock, samples.size() - first)),
             static_cast<float>(first) / kSampleRate);
    }
}

void Oscillate(std::span<float> samples, const SoundLayer& layer, float note, float glide,
               std::uint64_t seed) {
    Oscillator carrier(layer.wave, seed);
    Oscillator modulator(Wave::sine, seed);
    ForEachBlock(samples, [&](std::span<float> block, float time) {
        // A layer with a pitch sweep of its own ignores the note, but its ratio applies either
        // way.
        const float pitch = layer.ratio * (layer.pitch.empty() ? note : Sweep(layer.pitch, time / glide));
        const float semitones = layer.vibrato.depth * std::sin(kTurn * layer.vibrato.rate * time);
        // Twelve semitones double the pitch. Half a turn a sample is the highest frequency that
        // samples can hold.
        const float step = std::min(pitch * std::exp2(semitones / 12.0f) / kSampleRate, 0.5f);
        // The modulation is strongest at the start and fades out over the glide. Only a sine
        // carrier responds to it.
        const float bend = layer.fm.depth * Falling(time, glide);
        for (float& sample : block) {
            sample =
                carrier.Next(step, bend > 0.0f ? bend * modulator.Next(step * layer.fm.ratio, 0.0f) : 0.0f);
        }
    });
}

void Shape(std::span<float> samples, const List<float>& cutoff, float resonance, float glide,
           float Filter::Bands::*kept) {
    if (cutoff.empty()) {
        return;
    }
    // One filter serves all blocks; a new one for each would start from rest every 16 samples and
    // be heard as a buzz.
    Filter filter;
    ForEachBlock(samples, [&](std::span<float> block, float time) {
        filter.Tune(Sweep(cutoff, time / glide), resonance);
        for (float& sample : block) {
            sample = filter.Pass(sample).*kept;
        }
    });
}

void Overdrive(std::span<float> samples, float drive) {
    if (drive > 0.0f) {
        // Scaling first makes the distortion depend on `drive` alone and not on what the filters
        // left. At a drive of 3 the peak becomes 0.995 and a sample half as high 0.905.
        Scale(samples, drive);
        std::ranges::transform(samples, samples.begin(), [](float sample) { return std::tanh(sample); });
    }
}

void ApplyEnvelope(std::span<float> samples, const SoundLayer& layer, float held) {
    ForEachBlock(samples, [&](std::span<float> block, float time) {
        float level = Envelope(layer, time, held);
        // The level runs straight to where the next block begins, since a jump at each block would
        // be audible.
        const float rise = (Envelope(layer, time + float{kBlock} / kSampleRate, held) - level) / kBlock;
        for (float& sample : block) {
            sample *= level;
            level += rise;
        }
    });
}

std::vector<float> PlayLayer(const SoundLayer& layer, float frequency, float held, std::uint64_t seed) {
    const float length = layer.Length(held);
    // Without a glide time, sweeps and modulation last as long as the layer does.
    const float glide = layer.glide > 0.0f ? layer.glide : length;
    std::vector<float> samples(SampleCount(length));
    Oscillate(samples, layer, frequency, glide, seed);
    Shape(samples, layer.lowpass, layer.resonance, glide, &Filter::Bands::low);
    Shape(samples, layer.bandpass, layer.resonance, glide, &Filter::Bands::band);
    Shape(samples, layer.highpass, Filter::kFlat, glide, &Filter::Bands::high);
    Overdrive(samples, layer.drive);
    // The envelope follows the overdrive, which would otherwise squash the loud part and make the
    // fades too strong.
    ApplyEnvelope(samples, layer, held);
    // However much the filters took away, so that a recipe's gains compare.
    Scale(samples, layer.gain);
    return samples;
}

}  // namespace

std::vector<float> PlayLayers(std::span<const SoundLayer> layers, float frequency, float held) {
    std::vector<float> mix;
    RandomStream seeds;
    for (const SoundLayer& layer : layers) {
        for (const float start : layer.at) {
            // Each start draws its own seed, so repeated noise differs. Adding a layer or a start
            // changes the seeds of those after it.
            MixInto(mix, PlayLayer(layer, frequency, held, seeds.Bits()), start, 1.0f);
        }
    }
    return mix;
}

void MixInto(std::vector<float>& mix, std::span<const float> samples, double start, float gain) {
    const std::size_t first = SampleCount(start);
    // The mix never shrinks: 300 samples placed at 900 take a mix of 1000 to 1200. `samples` must
    // not view `mix`, whose storage may move here.
    mix.resize(std::max(mix.size(), first + samples.size()));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        mix[first + i] += samples[i] * gain;
    }
}

void RemoveBelow(std::span<float> samples, float hertz) {
    Filter filter;
    filter.Tune(hertz);
    for (float& sample : samples) {
        sample = filter.Pass(sample).high;
    }
}

float PeakOf(std::span<const float> samples) {
    float peak = 0.0f;
    for (const float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

std::size_t SampleCount(double seconds) {
    // Adding a half rounds to the nearest sample instead of always down.
    return TruncateToInt<std::size_t>(seconds * kSampleRate + 0.5);
}

}  // namespace tolvane::engine::synth
