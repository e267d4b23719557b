#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/models/Model.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/Collider.h"
#include "game/core/battle/DamageSource.h"
#include "game/core/battle/Target.h"
#include "game/world/enemies/Ability.h"

namespace tolvane {

class AudioContollerVenicle;
class HpBar;
class NPC;
class TankDie;

/// A tank or a self-propelled gun. While its zone has it in battle it drives at its target, and stops to use
/// each ability as it comes due.
class Tank final : public Target {
public:
    void Describe(Fields& fields) override;

    bool GetDmg(float amount, Vec3 fromPos) override;
    void BattleMode(bool on) override;
    void Sel(bool v) override;

    /// Plans the way there and sets out. A second plan in one frame waits for the next.
    void CalculatePath(Vec3 target);

    List<Ref<Collider>> myColliders;  ///< Each takes its own share of a blast.
    float touchDmg = 0.0f;
    float distance = 0.0f;  ///< It stays where it is to fire at a target within this.
    List<AbilityAsset> myAbilities;

private:
    void OnStart() override;

    void GameOver(DamageSource source);
    Routine DelayCorKill();
    void Die();

    // Driving, in TankDriving.cpp.
    Routine PlanNextFrame(Vec3 target);
    Routine MoveByPath();
    int pathCount() const { return path.Count(); }
    /// Steers and drives for one frame. `pace` is the share of its full speed that it has gathered.
    void DriveToNextCorner(float& pace);
    /// For a path of one corner.
    void TurnAndGlide();
    void Glide(Vec3 corner);
    /// Looks now and then, and plans anew and answers true when the target has left the end of the path.
    bool FollowStrayedTarget();
    void Arrive();
    /// Answers the turn, clockwise.
    float Steer(Vec3 point, float degreesPerSecond);
    void ScrollTracks(float left, float right);
    void RollTracks(float pace);
    void PivotTracks(float turn);

    // Attacking, in TankAbilities.cpp.
    Routine AbilityTimer();
    Routine Ability(AbilityAsset ab);
    void WindUp(AbilityAsset ab, Vec3 target);
    void PitchGun(float degrees);
    void Announce(AbilityAsset ab, Vec3 target);
    void Charge(float length);
    Vec3 EndOfCharge(float length) const;
    void Fire(Vec3 target);
    void Rock(float degrees, Seconds out, Seconds hold, Seconds back);

    void KeepPlaying(Asset<AudioClip> sound);
    void StopSound();

    Ref<Transform> bodyTr;
    Ref<Transform> topTr;
    Ref<Transform> gunTr;
    Ref<Transform> shootTr;  ///< The muzzle, which looks back along the gun.
    Ref<TankDie> dieEffect;
    Vec3 tankSize;
    float topSpeed = 0.0f;  ///< The turret's, in degrees a second.
    float moveSpeed = 0.0f;
    float rotateSpeed = 0.0f;  ///< The hull's, in degrees a second.
    Ref<Model> leftTrack;
    Ref<Model> rightTrack;
    Ref<HpBar> hpBar;
    Ref<Entity> selectObj;
    Ref<NavObstacle> navObstacle;  ///< The wreck's.
    Ref<AudioContollerVenicle> audioVenicle;

    Ref<NPC> targetNpc;
    Ref<NPC> followedNpc;  ///< Whom the path leads to, chosen when it sets out: null for the player.
    List<Vec3> path;
    int curPath = 0;  ///< The corner it reached last.
    Vec3 _startPos;
    Vec3 _targetPos;  ///< The end of the path.
    int mask = 0;
    Tween _tw;
    bool _useAbility = false;
    List<float> _abilityTimers;

    bool inBattle = false;
    Task driving;
    Tween rocking;
    std::int64_t plannedFrame = -1;
    int framesSinceLook = 0;
};

/// Marks a part of a vehicle.
class TankPart final : public Component {};

}  // namespace tolvane
