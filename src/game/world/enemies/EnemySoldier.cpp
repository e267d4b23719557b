#include "game/world/enemies/EnemySoldier.h"

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/models/Outline.h"
#include "engine/navigation/NavAgent.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
#include "game/core/player/PlayerMovement.h"
#include "game/ui/battle/HpBar.h"
#include "game/world/allies/NPC.h"
#include "game/world/enemies/AudioContollerVenicle.h"
#include "game/world/enemies/Death.h"
#include "game/world/enemies/Doll_Controller.h"
#include "game/world/enemies/GunnerPose.h"
#include "game/world/enemies/Quarry.h"
#include "game/world/enemies/Weapon.h"

namespace tolvane {
namespace {

using namespace gunner;

const RegisterComponents<EnemySoldier> registered;

// What a hard run multiplies by.
constexpr float kHardTurnSpeed = 2.0f;
constexpr float kHardWalkSpeed = 1.55f;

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
constexpr float kWalkingAngularSpeed = 5000.0f;

// Backing off.
constexpr float kTooClose = 2.0f;
constexpr float kPointBlankRange = 3.0f;  ///< With a gun that reaches no further, he stands his ground.
constexpr float kBackOffDistance = 2.0f;
constexpr float kBackOffPace = 0.5f;
constexpr auto kBackOffPollPeriod = 200ms;
constexpr float kArrived = 0.2f;

// Going back to his post.
constexpr auto kGiveUpTime = 1500ms;
constexpr auto kShortestRunHome = 1500ms;
constexpr auto kRunHomePollPeriod = 400ms;
constexpr auto kLeavePollPeriod = 500ms;
constexpr float kRunSpeed = 10.0f;
constexpr float kAtPost = 0.4f;

constexpr float kQuietestStride = 0.1f;  ///< The speed below which he is not heard.
constexpr float kLoudestStride = 20.0f;

const Settings& Tuning() {
    return *GameData::init->settings;
}

}  // namespace

void EnemySoldier::Describe(Fields& fields) {
    Target::Describe(fields);
    fields.Required("distance", distance);
    fields.Optional("turnSpeed", turnSpeed);
    fields.Optional("maxDistance", maxDistance);
    fields.Required("weapon", weapon);
    fields.Required("meshAgent", meshAgent);
    fields.Optional("outline", outline);
    fields.Required("animator", animator);
    fields.Required("hpBar", hpBar);
    fields.Required("enemyCenter", enemyCenter);
    fields.Required("audioCon", audioCon);
    fields.Optional("deathSound", deathSound);
}

void EnemySoldier::OnStart() {
    if (Tuning().hardMode) {
        Harden();
    }
    walkSpeed = meshAgent->speed;
    animator->SetFloat(kReloadingSpeed, kReloadClipTime / weapon->reloadTime);
    Target::OnStart();

    playerMovement = GameLogic::init->player->playerMovement;
    dollController = entity->GetInChildren<Doll_Controller>();
    weapon->owner = this;
    hp = maxHp;
    DeactivateTarget();
    hpBar->Hide();

    meshAgent->Warp(GameLogic::GetClosestNavMeshPoint(transform->Position()));
    initPos = transform->Position();
    GameLogic::init->e_gameOver.Subscribe(this, &EnemySoldier::GameOver);
    StartLoops();
}

void EnemySoldier::Harden() {
    turnSpeed *= kHardTurnSpeed;
    meshAgent->speed *= kHardWalkSpeed;
    weapon->Harden();
}

void EnemySoldier::Update() {
    iMove = meshAgent->Velocity();
    const float speed = iMove.Length();
    if (speed > kQuietestStride) {
        audioCon->PlayMoving(speed / kLoudestStride);
    } else if (!_shootBool && audioCon->aS->loop) {
        audioCon->aS->Stop();
    }
}

void EnemySoldier::StartLoops() {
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
    _shootBool = false;
    meshAgent->angularSpeed = kWalkingAngularSpeed;
    while (hp > 0.0f) {
        co_await Wait(kLookPeriod, token);
        const Vec3 position = transform->Position();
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
    meshAgent->angularSpeed = 0.0f;
    const auto pause = WholeMs(weapon->delay) + kExtraShotPause;
    while (hp > 0.0f) {
        targetNpc =
            GameLogic::init->GetClosestAlly(transform->Position(), weapon->distance + kAllyExtraRange, 0.0f);
        co_await Wait(pause, token);

        const float gap = std::clamp(Distance(transform->Position(), QuarryPosition(targetNpc)),
                                     kNearestTarget, kFurthestTarget);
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
            CheckPlayer(checkToken.Token());
            co_return;
        }
    }
}

Task EnemySoldier::BackOff(CancelToken token) {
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
    co_await Wait(kGiveUpTime);
    if (hp <= 0.0f) {
        co_return;
    }
    RunToPost();
    co_await Wait(kShortestRunHome);
    while (meshAgent->RemainingDistance() > kAtPost) {
        co_await Wait(kRunHomePollPeriod);
    }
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

    checkToken.Renew();
    Log::Error("Reset: ", entity->name);
    animator->SetBool(kAggro, Distance(transform->Position(), QuarryPosition(nullptr)) < weapon->distance);
    animator->SetBool(kBlinded, stun);
    animator->SetBool(kReloading, false);
    Halt();
    if (stun) {
        co_await Wait(WholeMs(delay), token);
        animator->SetBool(kBlinded, false);
    }
    // The player's death, or his own, may have called the fight off while he was blinded.
    if (!checkToken.IsCancelled()) {
        StartLoops();
    }
}

void EnemySoldier::Stun(Vec3 /*pos*/, float delay) {
    ResetEnemy(true, delay);
}

void EnemySoldier::BerserkToTarget(Ref<Player> player) {
    _berserk = true;
    distance = kBerserkRange;
    maxDistance = kBerserkRange;
    playerMovement = player->playerMovement;
}

void EnemySoldier::BattleMode(bool on) {
    if (!_berserk) {
        distance = on ? kBattleRange : kPeaceRange;
    } else if (!on && hp > 0.0f) {
        Leave();
    }
}

Task EnemySoldier::Leave() {
    StopLoops();
    RunToPost();
    while (meshAgent->RemainingDistance() > kArrived) {
        co_await Wait(kLeavePollPeriod);
    }
    entity->Destroy();
}

void EnemySoldier::GameOver(Player::DamageSource /*source*/) {
    if (hp <= 0.0f) {
        return;
    }
    DeactivateTarget();
    if (playerMovement || targetNpc) {
        StopLoops();
        ResetPosition(false);
    }
}

void EnemySoldier::Sel(bool v) {
    if (outline) {
        outline->SetEnabled(v);
    }
}

bool EnemySoldier::GetDmg(float dmg, Vec3 fromPos) {
    if (hp <= 0.0f) {
        return false;
    }
    if (weapon && weapon->HasArmor()) {
        animator->SetTrigger(kTakeDmg);
        if (weapon->AbsorbHit(dmg, *hpBar)) {
            weapon->Drop(transform->Forward());
        }
        return false;
    }
    hp -= dmg;
    if (hp > 0.0f) {
        hpBar->UpdateHp(hp / maxHp, false, false);
        animator->SetTrigger(kTakeDmg);
        return false;
    }
    Die(fromPos);
    return true;
}

void EnemySoldier::Die(Vec3 fromPos) {
    audioCon->Silence();
    Audio::PlayAt(deathSound, transform->Position());
    StopLoops();
    RetireBar(*hpBar);
    DeactivateTarget();
    GameLogic::init->SpawnItems({}, 0.0f, enemyCenter, false);
    if (weapon) {
        weapon->Drop(transform->Forward());
    }
    if (Tuning().useRB && dollController) {
        dollController->Collapse(animator, fromPos, DeathPush(transform->Position(), fromPos, distance));
    } else {
        animator->SetInt(kDie, DeathPose(*transform, fromPos));
    }
    meshAgent->SetEnabled(false);
    GameLogic::init->KillEnemy(enemyInfo);
}

void EnemySoldier::Chase(Vec3 target) {
    meshAgent->isStopped = false;
    meshAgent->SetDestination(target);
    animator->SetFloat(kSpeed, kChasing);
}

void EnemySoldier::Halt() {
    meshAgent->SetDestination(transform->Position());
    meshAgent->speed = walkSpeed;  // Whatever he was in the middle of.
    animator->SetFloat(kSpeed, kStanding);
}

void EnemySoldier::RunToPost() {
    meshAgent->speed = kRunSpeed;
    meshAgent->angularSpeed = kWalkingAngularSpeed;
    meshAgent->SetDestination(GameLogic::GetClosestNavMeshPoint(initPos));
    animator->SetFloat(kSpeed, kRunning);
    animator->SetBool(kReloading, false);
}

}  // namespace tolvane
