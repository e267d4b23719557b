#pragma once

#include <span>
#include <vector>

namespace tolvane::engine::synth {

/// What a room that rings for `seconds` adds to `dry`; it is that much longer. Each `ear` hears it
/// differently.
std::vector<float> Reverberate(std::span<const float> dry, float seconds, int ear);

}  // namespace tolvane::engine::synth
