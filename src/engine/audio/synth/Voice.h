#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/synth/Recipe.h"

namespace tolvane::engine::synth {

/// Plays `layers` together as one note of `frequency` hertz that is held for `held` seconds.
std::vector<float> PlayLayers(std::span<const SoundLayer> layers, float frequency, float held);

/// Adds `samples`, scaled by `gain`, from `start` seconds on. The mix grows to hold them.
void MixInto(std::vector<float>& mix, std::span<const float> samples, double start, float gain);

/// Takes out what is lower than `hertz`.
void RemoveBelow(std::span<float> samples, float hertz);

float PeakOf(std::span<const float> samples);

std::size_t SampleCount(double seconds);

}  // namespace tolvane::engine::synth
