#pragma once

#include "engine/audio/AudioSource.h"
#include "game/Game.h"

namespace tolvane {

/// Makes a soldier sound unlike the others of his squad.
inline void RandomizeVoice(AudioSource& source) {
    constexpr float kQuietest = 0.25f;
    constexpr float kLoudest = 0.45f;
    constexpr float kDeepest = 0.8f;
    constexpr float kHighest = 1.2f;
    source.volume = DecorRandom().Range(kQuietest, kLoudest);
    source.pitch = DecorRandom().Range(kDeepest, kHighest);
}

}  // namespace tolvane
