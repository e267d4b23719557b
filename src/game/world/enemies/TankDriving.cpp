/*
 * Plans a tank's path and drives it. CalculatePath replaces the drive in progress with MoveByPath,
 * which steers from corner to corner frame by frame, or hands a path of one corner to a turn and a
 * glide on _tw. In battle, a target that strays or an arrival at the player's spot leads back to
 * CalculatePath, which keeps the chase going. An ability breaks the drive off through _useAbility
 * and by killing _tw.
 */
#include "engine/navigation/NavMesh.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/player/Player.h"
#include "game/world/enemies/AudioContollerVenicle.h"
#include "game/world/enemies/Quarry.h"
#include "game/world/enemies/Tank.h"

namespace tolvane {
namespace {

constexpr float kGoalLift = 0.2f;
constexpr float kGoalReach = 5.0f;  ///< How far from the drivable ground a goal may lie.
constexpr int kFramesPerLook = 20;
constexpr float kStrayed = 5.0f;
constexpr float kOnCourse = 5.0f;     ///< Degrees.
constexpr float kLeastPivot = 0.02f;  ///< Degrees a frame.
constexpr float kAtCorner = 0.1f;

// Shares of the full speed, a second.
constexpr float kGathering = 0.5f;
constexpr float kSlowing = 0.3f;

}  // namespace

void Tank::CalculatePath(Vec3 target) {
    driving.Stop();
    // Stopping the drive above also drops a plan that was waiting, so of several calls in one
    // frame the last target wins.
    if (plannedFrame == Clock::Frame()) {
        driving = PlanNextFrame(target);
        return;
    }
    plannedFrame = Clock::Frame();
    // With no drivable ground in reach, the target itself stays the goal.
    _targetPos = NavMesh::Sample(target + kUp * kGoalLift, kGoalReach, mask).value_or(target);
    if (NavMesh::CalculatePath(transform->Position(), _targetPos, mask, path)) {
        curPath = 0;
        driving = MoveByPath();
    }
}

Routine Tank::PlanNextFrame(Vec3 target) {
    co_await NextFrame();
    // An ability may have begun during the wait. It plans for itself when it is over.
    if (!_useAbility) {
        CalculatePath(target);
    }
}

Routine Tank::MoveByPath() {
    framesSinceLook = 0;
    targetNpc = GameLogic::init->GetClosestAlly(transform->Position(), distance, 0.0f);
    // An ability that falls due on the way picks its own target, and must not turn the tank about.
    followedNpc = targetNpc;
    KeepPlaying(audioVenicle->moveSound);
    if (pathCount() < 2) {
        TurnAndGlide();
        co_return;
    }

    float pace = 0.0f;
    while (curPath < pathCount() - 1) {
        co_await NextFrame();
        // When the target has strayed, a new drive has already begun and reset curPath, so this
        // one must leave without touching either.
        if (_useAbility || FollowStrayedTarget()) {
            co_return;
        }
        DriveToNextCorner(pace);
    }
    Arrive();
}

void Tank::DriveToNextCorner(float& pace) {
    const Vec3 position = transform->Position();
    const Vec3 next = path[curPath + 1];
    const bool onCourse = Angle(transform->Forward().Flat(), (next - position).Flat()) <= kOnCourse;

    const float turn = Steer(next, rotateSpeed);
    if (std::abs(turn) > kLeastPivot) {
        PivotTracks(turn);
    } else if (onCourse) {
        RollTracks(pace);
    }

    // From rest, full speed takes 2 seconds on course. A second off course costs 0.3, so a tank at
    // full speed comes out of the bend at 0.7. The pace belongs to the caller and carries over
    // from corner to corner.
    pace = Clamp01(pace + (onCourse ? kGathering : -kSlowing) * Clock::Delta());
    if (onCourse) {
        transform->SetPosition(MoveTowards(position, next, moveSpeed * Clock::Delta() * pace));
        if (Distance(transform->Position(), next) <= kAtCorner) {
            ++curPath;
        }
    }
}

void Tank::TurnAndGlide() {
    const Vec3 corner = path[curPath];
    _tw.Kill();
    _tw = Animate(transform).Face(corner, 1s).AtSpeed(rotateSpeed).Ease(Ease::Linear);
    _tw.OnUpdate([this] { PivotTracks(1.0f); }).OnComplete([this, corner] { Glide(corner); });
}

void Tank::Glide(Vec3 corner) {
    _tw = Animate(transform).Move(corner, 1s).AtSpeed(moveSpeed).Ease(Ease::Linear);
    // Holds its own tween, because a new plan may have put another in _tw. A new drive along
    // several corners does not touch _tw, and the old glide would pull against it.
    _tw.OnUpdate([this, gliding = _tw] {
        RollTracks(1.0f);
        if (FollowStrayedTarget()) {
            gliding.Kill();
        }
    });
    _tw.OnComplete([this] {
        Arrive();
        StopSound();
    });
}

bool Tank::FollowStrayedTarget() {
    // Out of battle the count stands still. In battle every twentieth call looks, about three
    // times a second at 60 frames.
    if (!inBattle || ++framesSinceLook < kFramesPerLook) {
        return false;
    }
    framesSinceLook = 0;
    const Vec3 target = QuarryPosition(followedNpc);
    if (Distance(target, _targetPos) <= kStrayed) {
        return false;
    }
    CalculatePath(target);
    return true;
}

void Tank::Arrive() {
    if (!inBattle) {
        // Out of battle it falls silent. After the player it plans again, or heads for _startPos
        // once he is dead. Having followed an ally, it stays.
        StopSound();
    } else if (!followedNpc) {
        const Player& player = *GameLogic::init->player;
        CalculatePath(player.IsAlive() ? player.transform->Position() : _startPos);
    }
}

float Tank::Steer(Vec3 point, float degreesPerSecond) {
    return TurnToward(*transform, point, degreesPerSecond * Clock::Delta());
}

void Tank::RollTracks(float pace) {
    const float roll = moveSpeed * Clock::Delta() * pace;
    ScrollTracks(roll, roll);
}

void Tank::PivotTracks(float turn) {
    // A clockwise turn is positive and runs the left track forward and the right one back.
    const float roll = turn * rotateSpeed * Clock::Delta();
    ScrollTracks(roll, -roll);
}

// Wrapping keeps the offsets small: 0.98 plus 0.05 becomes 0.03.
void Tank::ScrollTracks(float left, float right) {
    // A track's texture runs round it along x.
    leftTrack->material.offset.x = Repeat(leftTrack->material.offset.x + left, 1.0f);
    rightTrack->material.offset.x = Repeat(rightTrack->material.offset.x + right, 1.0f);
}

}  // namespace tolvane
