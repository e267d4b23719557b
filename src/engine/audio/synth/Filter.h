#pragma once

#include "engine/base/Scalar.h"

namespace tolvane::engine::synth {

inline constexpr int kSampleRate = 44100;

/// A two-pole state-variable filter, which stays stable however fast its cutoff moves.
class Filter {
public:
    struct Bands {
        float low;
        float band;
        float high;
    };

    static constexpr float kFlat = 0.7071f;

    /// `cutoff` in hertz; a `resonance` above kFlat rings there.
    void Tune(float cutoff, float resonance = kFlat) {
        slope = std::tan(kPi * std::min(cutoff / kSampleRate, 0.45f));
        damping = 1.0f / resonance;
        scale = 1.0f / (1.0f + slope * (slope + damping));
    }

    Bands Pass(float input) {
        // The speck keeps a dying tail out of the denormal range, where arithmetic is very slow.
        constexpr float kSpeck = 1e-18f;
        const float high = (input + kSpeck - (slope + damping) * bandState - lowState) * scale;
        const float band = slope * high + bandState;
        const float low = slope * band + lowState;
        bandState = band + slope * high;
        lowState = low + slope * band;
        return {low, band, high};
    }

private:
    float slope = 0.0f;
    float damping = 0.0f;
    float scale = 0.0f;
    float bandState = 0.0f;
    float lowState = 0.0f;
};

}  // namespace tolvane::engine::synth
