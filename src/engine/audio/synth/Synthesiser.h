#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/synth/Recipe.h"

namespace tolvane::engine::synth {

/// Sound at kSampleRate, with the channels interleaved.
struct Waveform {
    int channels = 1;
    std::vector<std::int16_t> samples;
};

/// The same recipe always gives the same waveform. It may be called on any thread.
Waveform Synthesise(const Recipe& recipe);

}  // namespace tolvane::engine::synth
