#pragma once

#include "game/world/enemies/Infantryman.h"

namespace tolvane {

class AudioContollerVenicle;
class Player;

/// The enemy's rank and file. He guards a post, chases whoever comes near and fires on him. Detection and
/// firing hand over to each other, so only one of them runs at a time; aiming runs beside both.
class EnemySoldier final : public Infantryman {
public:
    void Describe(Fields& fields) override;

    void BattleMode(bool on) override;
    /// Takes the place of a reset that is still waiting.
    Task ResetEnemy(bool stun, float delay) override;

    /// Has him hunt the player across the whole level.
    void BerserkToTarget(Ref<Player> player);

    float turnSpeed = 3.0f;     ///< Degrees a frame.
    float maxDistance = 30.0f;  ///< How far from his post he can be lured.

private:
    void OnStart() override;
    void Update() override;

    void Harden() override;
    Ref<Weapon> Shield() const override { return weapon; }
    void StopLoops() override;
    Task ResetPosition(bool refind) override;
    void Die(Vec3 fromPos) override;

    void StartLoops();
    Task CheckPlayer(CancelToken token);
    Task TargetCheck(CancelToken token);
    Task Shoot(CancelToken token);
    Task BackOff(CancelToken token);
    Task TakeAim(CancelToken token);
    Task Leave();
    void Chase(Vec3 target);

    Ref<AudioContollerVenicle> audioCon;

    bool _berserk = false;
    CancelSource checkToken;
    CancelSource targetToken;
};

}  // namespace tolvane
