#pragma once

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/models/Outline.h"
#include "game/Game.h"
#include "game/core/battle/DamageSource.h"

namespace tolvane::engine {
class Joystick;
}

namespace tolvane {

class Defensive;
class HpBar;
class Player;
class PlayerAttack;

/// Walks the fighter with the joystick, takes him into cover, and takes his hits.
class PlayerMovement final : public Component {
public:
    void Describe(Fields& fields) override;

    void ActivateMove();
    /// The only way in which the fighter is hurt. A cover takes the hit for him, and an ally one that would
    /// kill.
    void GetHit(float amount, DamageSource damageSource);
    /// Enters the cover `obst`, or leaves the one he is in.
    void InDef(bool value, Ref<Defensive> obst);
    /// Knocks him down for `time` milliseconds.
    Task PlayerTakeDown(int time);
    void StandUp();
    void Shoot();
    /// Makes him faster by this factor for the rest of the battle.
    void Hasten(float factor);
    /// On the bar over his head.
    void ShowHealth();
    /// The length of his last step.
    float movingSpeed() const { return _movingSpeed; }

    Ref<Animator> anim;
    Ref<HpBar> hpBar;
    Ref<AudioSource> audioSource;  ///< His footsteps.
    Ref<Defensive> defensive;      ///< The cover he is in.
    bool _activated = false;       ///< He may move.
    float armor = 1.0f;            ///< Divides the damage.
    float moveSpeed = 0.0f;
    float maxMoveSpeed = 9.0f;  ///< Without any bonus.
    Vec3 inputMove;

private:
    void OnCreate() override;
    void Update() override;

    void Stand();
    void Walk(Vec2 stick);
    void RegroupAllies();
    void SoundSteps(bool heard);
    void AnimateRun();
    void StopAttack();
    float FullSpeed() const { return maxMoveSpeed * speedBonus; }
    Task CheckObstacles();

    bool PassHitToAlly(float damage);
    void Die(DamageSource damageSource);
    void ShowCover();
    void SwitchBar();

    float animBendSpeed = 2.0f;  ///< How fast the run dies away.
    float hitDistance = 3.0f;    ///< How far from the navigation mesh a step may aim.
    float rad = 0.0f;            ///< Of the look for what hides him.
    Asset<AudioClip> hitSound;
    Asset<AudioClip> deathSound;
    Asset<AudioClip> coverSound;

    Ref<Outline> _outline;
    Ref<PlayerAttack> _playerAttack;
    Ref<Player> _player;
    Ref<Joystick> variableJoystick;
    Ref<Transform> camTr;
    std::optional<CancelSource> cts;  ///< Of the automatic throw, while it runs.
    int walkLayer = 0;

    Vec3 oldPlPos;  ///< At the last look for obstacles.
    Vec3 _nextPos;
    Vec3 _oldPos;  ///< When the allies last regrouped.
    float _targetAnim = 0.0f;
    float _movingSpeed = 0.0f;  ///< The length of the last step.
    float speedBonus = 1.0f;    ///< Of equipment and skills together.
    bool knockedDown = false;
    Tween speedTween;
};

}  // namespace tolvane
