/*
 * Moves a soldier between looking, chasing and shooting with cooperating coroutines. CheckPlayer
 * looks about once a second and chases, until the gun reaches someone and Shoot takes over; Shoot
 * hands back when the target draws away. TargetCheck runs beside them and turns him while
 * _shootBool is set. Each has its own cancel source, and StopLoops cancels all three before he is
 * reset or sent away.
 */
#include "game/world/enemies/EnemySoldier.h"

#include "game/core/battle/GameLogic.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerMovement.h"
#include "game/world/allies/NPC.h"
#include "game/world/enemies/AudioContollerVenicle.h"
#include "game/world/enemies/GunnerPose.h"
#include "game/world/enemies/Quarry.h"
#include "game/world/enemies/Weapon.h"

namespace tolvane {
namespace {

using namespace gunner;

const RegisterComponents<EnemySoldier> registered;

constexpr float kHardTurnSpeed = 2.0f;  ///< What a hard run multiplies by.

// Chase ranges.
constexpr float kBerserkRange = 1000.0f;
constexpr float kBattleRange = 100.0f;
constexpr float kPeaceRange = 1.0f;

// Fighting.
constexpr auto kLookPeriod = 1s;
constexpr auto kExtraShotPause = 100ms;
constexpr auto kAimPollPeriod = 100ms;
constexpr float kAllyExtraRange = 2.0f;
constexpr float kNearestTarget = 1.0f;  ///< He judges no distance to be less, or more than the next.
constexpr float kFurthestTarget = 20.0f;
constexpr float kAimedWithin = 10.0f;  ///< Degrees.
constexpr float kAimingTurnSpeed = 7.0f;
constexpr float kAimedTurnSpeed = 3.0f;

// Backing off.
constexpr float kTooClose = 2.0f;
constexpr float kPointBlankRange = 3.0f;  ///< With a gun that reaches no further, he stands his ground.
constexpr float kBackOffDistance = 2.0f;
constexpr float kBackOffPace = 0.5f;
constexpr auto kBackOffPollPeriod = 200ms;
constexpr float kArrived = 0.2f;

constexpr auto kLeavePollPeriod = 500ms;

}  // namespace

void EnemySoldier::Describe(Fields& fields) {
    Infantryman::Describe(fields);
    fields.Optional("turnSpeed", turnSpeed);
    fields.Optional("maxDistance", maxDistance);
    fields.Required("audioCon", audioCon);
}

void EnemySoldier::OnStart() {
    Infantryman::OnStart();
    StartLoops();
}

void EnemySoldier::Harden() {
    Infantryman::Harden();
    turnSpeed *= kHardTurnSpeed;
}

void EnemySoldier::Update() {
    iMove = meshAgent->Velocity();
    if (!audioCon->PlaySteps(iMove.Length()) && !_shootBool) {
        audioCon->StopSteps();
    }
}

void EnemySoldier::StartLoops() {
    // Shoot isn't started here. CheckPlayer passes it this token once a target is in reach.
    shootToken.Renew();
    CheckPlayer(checkToken.Renew());
    TargetCheck(targetToken.Renew());
}

void EnemySoldier::StopLoops() {
    shootToken.Cancel();
    targetToken.Cancel();
    checkToken.Cancel();
}

Task EnemySoldier::CheckPlayer(CancelToken token) {
    // Shoot comes back through here, so this undoes what it set: the flag that lets TargetCheck
    // turn him, and the agent's frozen turning.
    _shootBool = false;
    meshAgent->angularSpeed = kWalkingAngularSpeed;
    while (hp > 0.0f) {
        co_await Wait(kLookPeriod, token);
        const Vec3 position = transform->Position();
        // Too far from his post he gives up the chase. ResetPosition takes him home and then
        // starts the loops afresh.
        if (Distance(position, initPos) > maxDistance) {
            StopLoops();
            ResetPosition(true);
            co_return;
        }
        if (!meshAgent) {
            co_return;
        }
        const Vec3 target = QuarryPosition(GameLogic::init->GetClosestAlly(position, weapon->distance, 0.0f));
        const float gap = Distance(position, target);
        // With a gun that reaches 10 and a distance of 100, he stops and shoots at a gap of 8,
        // chases at 40, and at 120 just goes on looking.
        if (gap <= weapon->distance) {
            Halt();
            animator->SetBool(kAggro, true);  // Shots follow the barrel, so it has to be raised.
            Shoot(shootToken.Token());
            co_return;
        }
        if (gap < distance) {
            Chase(target);
            animator->SetBool(kAggro, true);
        }
    }
}

Task EnemySoldier::TargetCheck(CancelToken token) {
    while (hp > 0.0f) {
        if (_shootBool && !weapon->reloading) {
            TurnToward(*transform, QuarryPosition(targetNpc), turnSpeed);
        }
        co_await NextFrame(token);
    }
}

Task EnemySoldier::Shoot(CancelToken token) {
    _shootBool = true;
    // TargetCheck turns him during the fight, and the agent must not steer against it.
    meshAgent->angularSpeed = 0.0f;
    const auto pause = WholeMs(weapon->delay) + kExtraShotPause;
    while (hp > 0.0f) {
        // Looks a little beyond the gun's reach, so that an ally who steps just outside it isn't
        // dropped at once. With a reach of 10, an ally at 11 is still the target, and is chased.
        targetNpc =
            GameLogic::init->GetClosestAlly(transform->Position(), weapon->distance + kAllyExtraRange, 0.0f);
        // Comes before each shot, the first included, and the target may move meanwhile. The gap
        // is therefore measured after it.
        co_await Wait(pause, token);

        // A target 50 away counts as 20, so a gun with a reach of 20 or more still fires at it.
        const float gap = std::clamp(Distance(transform->Position(), QuarryPosition(targetNpc)),
                                     kNearestTarget, kFurthestTarget);
        // The gap isn't measured again after he backs off, so he goes straight on to aim and fire.
        if (gap < kTooClose && weapon->distance > kPointBlankRange) {
            co_await BackOff(token);
        }
        if (gap <= weapon->distance) {
            co_await TakeAim(token);
            animator->SetTrigger(kShoot);
            audioCon->PlayShot();
            weapon->Shoot(token, targetNpc, playerMovement, false);
        } else if (gap < distance) {
            Chase(QuarryPosition(targetNpc));
            // Uses the present token without renewing it, so that a cancelled search stays
            // cancelled. A target beyond both ranges keeps him in this loop, to look again after
            // the next pause.
            CheckPlayer(checkToken.Token());
            co_return;
        }
    }
}

Task EnemySoldier::BackOff(CancelToken token) {
    // Keeps TargetCheck from turning him while he walks backward. The agent doesn't turn him
    // either, as Shoot has set its angular speed to zero.
    _shootBool = false;
    meshAgent->speed = walkSpeed * kBackOffPace;
    meshAgent->SetDestination(transform->Position() - transform->Forward() * kBackOffDistance);
    animator->SetFloat(kSpeed, kBackingOff);
    while (meshAgent->RemainingDistance() > kArrived) {
        co_await Wait(kBackOffPollPeriod, token);
    }
    _shootBool = true;
    animator->SetFloat(kSpeed, kStanding);
    meshAgent->speed = walkSpeed;
}

Task EnemySoldier::TakeAim(CancelToken token) {
    // The turning itself happens in TargetCheck, which reads this speed each frame. Here he just
    // waits until he is within 10 degrees, then slows to a gentler tracking speed.
    turnSpeed = kAimingTurnSpeed;
    // In the ground plane, which is all that he can turn in.
    while (Angle(transform->Forward().Flat(), (QuarryPosition(targetNpc) - transform->Position()).Flat()) >
           kAimedWithin) {
        co_await Wait(kAimPollPeriod, token);
    }
    turnSpeed = kAimedTurnSpeed;

    while (weapon->reloading) {
        animator->SetBool(kReloading, true);
        co_await Wait(kAimPollPeriod, token);
    }
    animator->SetBool(kReloading, false);
}

Task EnemySoldier::ResetPosition(bool refind) {
    co_await RunHome();
    if (hp <= 0.0f) {
        co_return;
    }
    Halt();
    animator->SetBool(kAggro, _shootBool && !shootToken.IsCancelled());  // A reset may have put him to work.
    if (refind) {
        DeactivateTarget();
        StartLoops();
    }
}

Task EnemySoldier::ResetEnemy(bool stun, float delay) {
    const CancelToken token = resetToken.Renew();
    StopLoops();
    _shootBool = false;
    co_await NextFrame(token);

    // Serves as a marker during the stun, when no loop is using it: a StopLoops in that time
    // cancels it, and the test below then leaves him idle.
    checkToken.Renew();
    ShowReset(stun);
    if (stun) {
        co_await Wait(WholeMs(delay), token);
        animator->SetBool(kBlinded, false);
    }
    // The player's death may have called the fight off while he was blinded.
    if (!checkToken.IsCancelled()) {
        StartLoops();
    }
}

void EnemySoldier::BerserkToTarget(Ref<Player> player) {
    _berserk = true;
    distance = kBerserkRange;
    // The limit on straying has to grow with the sight range, or CheckPlayer would send him home
    // in the middle of the chase.
    maxDistance = kBerserkRange;
    playerMovement = player->playerMovement;
}

void EnemySoldier::BattleMode(bool on) {
    if (!_berserk) {
        // The loops go on running in peace. The short range stops him from chasing, but he still
        // shoots at a target within his gun's reach.
        distance = on ? kBattleRange : kPeaceRange;
    } else if (!on && hp > 0.0f) {
        Leave();
    }
}

Task EnemySoldier::Leave() {
    StopLoops();
    RunToPost();
    while (meshAgent->RemainingDistance() > kArrived) {
        // Takes no token, so a later reset doesn't end this wait.
        co_await Wait(kLeavePollPeriod);
    }
    entity->Destroy();
}

void EnemySoldier::Die(Vec3 fromPos) {
    audioCon->Silence();
    Fall(fromPos, 0.0f);
}

void EnemySoldier::Chase(Vec3 target) {
    // The agent may still be stopped from the last fight, and would then not move toward its
    // destination.
    meshAgent->isStopped = false;
    meshAgent->SetDestination(target);
    animator->SetFloat(kSpeed, kChasing);
}

}  // namespace tolvane
