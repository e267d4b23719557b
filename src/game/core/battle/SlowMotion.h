#pragma once

#include "game/Game.h"

namespace tolvane {

/// The time scale while the player aims.
inline constexpr float kSlowMotion = 0.05f;
/// How long it takes to get there, and back.
inline constexpr auto kTimeScaleEase = 0.35s;

/// The physics step shrinks with the scale, so that slow motion stays smooth.
inline void SetTimeScale(float scale) {
    Clock::SetScale(scale);
    Clock::SetFixedStep(Clock::kDefaultFixedStep * scale);
}

}  // namespace tolvane
