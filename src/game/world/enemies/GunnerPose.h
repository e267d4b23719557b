#pragma once

#include "engine/animation/Animator.h"
#include "game/Game.h"

/// The parameters of the state machine `gunner`, which soldiers, snipers and the boss share.
namespace tolvane::gunner {

inline constexpr Animator::Key kTakeDmg = "TakeDmg";
inline constexpr Animator::Key kShoot = "Shoot";
inline constexpr Animator::Key kTrow = "Trow";
inline constexpr Animator::Key kDie = "Die";
inline constexpr Animator::Key kSkill = "Skill";
inline constexpr Animator::Key kSpeed = "Speed";
inline constexpr Animator::Key kReloading = "Reloading";
inline constexpr Animator::Key kReloadingSpeed = "ReloadingSpeed";
inline constexpr Animator::Key kAggro = "Aggro";
inline constexpr Animator::Key kBlinded = "Blinded";

// The values of the speed.
inline constexpr float kBackingOff = -1.0f;
inline constexpr float kStanding = 0.0f;
inline constexpr float kChasing = 1.0f;
inline constexpr float kRunning = 3.0f;

// The values of the skill.
inline constexpr int kNoSkill = -1;
inline constexpr int kAimingVolley = 1;
inline constexpr int kFiringVolley = 2;

inline constexpr float kReloadClipTime = 2.2f * 2.0f;  ///< Seconds.
inline constexpr int kAimDownLayer = 1;

}  // namespace tolvane::gunner
