#include "game/world/enemies/Boss_Shield.h"

#include "engine/audio/Audio.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
#include "game/core/player/Player.h"
#include "game/ui/battle/HpBar.h"
#include "game/world/enemies/AudioContollerVenicle.h"
#include "game/world/enemies/Death.h"
#include "game/world/enemies/Doll_Controller.h"
#include "game/world/enemies/GunnerPose.h"
#include "game/world/enemies/Quarry.h"
#include "game/world/enemies/Weapon.h"

namespace tolvane {
namespace {

using namespace gunner;

const RegisterComponents<Boss_Shield> registered;

// What a hard run multiplies by.
constexpr float kHardDistance = 1.3f;
constexpr float kHardWalkSpeed = 1.55f;

constexpr float kWakingRanges = 3.0f;    ///< A player further off than this many `distance`s is left alone.
constexpr float kQuietestStride = 0.1f;  ///< The speed below which he stands.
constexpr float kLoudestStride = 20.0f;
constexpr float kCoinDelay = 2.0f;

// Reeling.
constexpr float kReelingAngularSpeed = 10000.0f;
constexpr int kWidestReel = 30;  ///< Degrees.
constexpr int kShortestReelMs = 500;
constexpr int kLongestReelMs = 2000;

// Going back to his post.
constexpr auto kGiveUpTime = 1500ms;
constexpr auto kShortestRunHome = 1500ms;
constexpr auto kRunHomePollPeriod = 400ms;
constexpr float kRunSpeed = 10.0f;
constexpr float kRunningAngularSpeed = 5000.0f;
constexpr float kAtPost = 0.4f;

}  // namespace

void Boss_Shield::Describe(Fields& fields) {
    Target::Describe(fields);
    fields.Required("distance", distance);
    fields.Required("weapon", weapon);
    fields.Optional("secondWeapon", secondWeapon);
    fields.Required("meshAgent", meshAgent);
    fields.Optional("outline", outline);
    fields.Required("animator", animator);
    fields.Required("hpBar", hpBar);
    fields.Required("enemyCenter", enemyCenter);
    fields.Required("backPackTr", backPackTr);
    fields.Required("handSlotTr", handSlotTr);
    fields.Required("shootTr", shootTr);
    fields.Required("audioController", audioController);
    fields.Required("myAbilities", myAbilities);
    fields.Optional("shieldSound", shieldSound);
    fields.Optional("deathSound", deathSound);
}

void Boss_Shield::OnStart() {
    _abilityTimers.assign(myAbilities.size(), 0.0f);
    if (GameData::init->settings->hardMode) {
        distance *= kHardDistance;
        meshAgent->speed *= kHardWalkSpeed;
        weapon->Harden();
    }
    walkSpeed = meshAgent->speed;
    animator->SetFloat(kReloadingSpeed, kReloadClipTime / weapon->reloadTime);
    Target::OnStart();

    playerMovement = GameLogic::init->player->playerMovement;
    dollController = entity->GetInChildren<Doll_Controller>();
    for (const AbilityAsset& ability : myAbilities) {
        ability->UpdateAbility();
    }
    weapon->owner = this;
    hp = maxHp;
    DeactivateTarget();
    hpBar->Hide();

    meshAgent->Warp(GameLogic::GetClosestNavMeshPoint(transform->Position()));
    initPos = transform->Position();
    GameLogic::init->e_gameOver.Subscribe(this, &Boss_Shield::GameOver);
}

void Boss_Shield::Update() {
    iMove = meshAgent->Velocity();
    const float speed = iMove.Length();
    if (speed > kQuietestStride) {
        animator->SetFloat(kSpeed, speed);
        audioController->PlayMoving(speed / kLoudestStride);
        return;
    }
    // He may still have been slowing down when an ability began; its shots are left to ring.
    animator->SetFloat(kSpeed, kStanding);
    if (audioController->aS->loop) {
        audioController->aS->Stop();
    }
}

void Boss_Shield::BattleMode(bool on) {
    if (hp <= 0.0f) {
        return;
    }
    if (!on) {
        animator->SetInt(kSkill, kNoSkill);
        audioController->aS->Stop();
        skillToken.Cancel();
        meshAgent->SetDestination(initPos);
        return;
    }
    targetNpc = GameLogic::init->GetClosestAlly(transform->Position(), distance, 0.0f);
    const float gap = Distance(transform->Position(), QuarryPosition(nullptr));
    Log::Error("Distance to Player: ", gap);
    if (targetNpc || gap <= kWakingRanges * distance) {
        AbilityTimer(skillToken.Renew());
    }
}

void Boss_Shield::GameOver(DamageSource /*source*/) {
    if (hp <= 0.0f) {
        return;
    }
    DeactivateTarget();
    if (playerMovement || targetNpc) {
        skillToken.Cancel();
        shootToken.Cancel();
        ResetPosition(false);
    }
}

Task Boss_Shield::ResetPosition(bool refind) {
    co_await Wait(kGiveUpTime);
    if (hp <= 0.0f) {
        co_return;
    }
    meshAgent->speed = kRunSpeed;
    meshAgent->angularSpeed = kRunningAngularSpeed;
    meshAgent->SetDestination(GameLogic::GetClosestNavMeshPoint(initPos));
    animator->SetFloat(kSpeed, kRunning);
    co_await Wait(kShortestRunHome);
    while (meshAgent->RemainingDistance() > kAtPost) {
        co_await Wait(kRunHomePollPeriod);
    }
    if (hp <= 0.0f) {
        co_return;
    }
    Halt();
    animator->SetBool(kAggro, false);
    meshAgent->speed = walkSpeed;
    if (refind) {
        DeactivateTarget();
    }
}

void Boss_Shield::Stun(Vec3 /*pos*/, float delay) {
    ResetEnemy(true, delay);
}

Task Boss_Shield::ResetEnemy(bool stun, float delay) {
    const CancelToken token = resetToken.Renew();
    while (_shootBool) {
        co_await NextFrame(token);
    }
    animator->SetInt(kSkill, kNoSkill);
    shootToken.Cancel();
    skillToken.Cancel();
    co_await NextFrame(token);

    shootToken.Renew();
    const CancelToken fight = skillToken.Renew();
    Log::Error("Reset: ", entity->name);
    animator->SetBool(kAggro, Distance(transform->Position(), QuarryPosition(nullptr)) < weapon->distance);
    animator->SetBool(kBlinded, stun);
    Halt();
    if (stun) {
        co_await Reel(token, delay);
        animator->SetBool(kBlinded, false);
    }
    if (!fight.IsCancelled()) {
        AbilityTimer(fight);
    }
}

Task Boss_Shield::Reel(CancelToken token, float seconds) {
    meshAgent->updateRotation = true;
    meshAgent->angularSpeed = kReelingAngularSpeed;
    const Seconds duration(seconds);
    for (Seconds elapsed = 0s; elapsed < duration;) {
        const auto sway = static_cast<float>(Random().Range(-kWidestReel, kWidestReel));
        turning.Kill();
        turning = Animate(transform).Rotate(transform->EulerAngles() + kUp * sway, duration);
        const std::chrono::milliseconds pause(Random().Range(kShortestReelMs, kLongestReelMs));
        co_await Wait(pause, token);
        elapsed += pause;
    }
    turning.Kill();
}

void Boss_Shield::Sel(bool v) {
    if (outline) {
        outline->SetEnabled(v);
    }
}

bool Boss_Shield::GetDmg(float dmg, Vec3 fromPos) {
    if (hp <= 0.0f) {
        return false;
    }
    if (secondWeapon && secondWeapon->HasArmor()) {
        animator->SetTrigger(kTakeDmg);
        Audio::PlayAt(shieldSound, transform->Position());
        if (secondWeapon->AbsorbHit(dmg, *hpBar)) {
            DropWeapon();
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

void Boss_Shield::DropWeapon() {
    if (secondWeapon) {
        secondWeapon->Drop(transform->Forward());
    }
}

void Boss_Shield::Die(Vec3 fromPos) {
    skillToken.Cancel();
    shootToken.Cancel();
    resetToken.Cancel();
    turning.Kill();
    audioController->Silence();
    Audio::PlayAt(deathSound, transform->Position());
    RetireBar(*hpBar);
    DeactivateTarget();
    GameLogic::init->SpawnItems({}, kCoinDelay, enemyCenter, false);
    DropWeapon();
    if (GameData::init->settings->useRB && dollController) {
        dollController->Collapse(animator, fromPos, DeathPush(transform->Position(), fromPos, distance));
    } else {
        animator->SetInt(kDie, DeathPose(*transform, fromPos));
    }
    meshAgent->SetEnabled(false);
    SetEnabled(false);
    GameLogic::init->KillEnemy(enemyInfo);
}

void Boss_Shield::Halt() {
    meshAgent->SetDestination(transform->Position());
    animator->SetFloat(kSpeed, kStanding);
}

}  // namespace tolvane
