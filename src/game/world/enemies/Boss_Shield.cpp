/*
 * Ties the boss's waking, resetting and dying to the ability scheduler. BattleMode starts it, and
 * ResetEnemy waits for a running ability, cancels the scheduler and starts another. skillToken
 * governs the scheduler and shootToken the shots, so StopLoops cancels both. Update runs apart
 * from these, and turns the agent's speed into footsteps and animation.
 */
#include "game/world/enemies/Boss_Shield.h"

#include "game/core/battle/GameLogic.h"
#include "game/world/enemies/AudioContollerVenicle.h"
#include "game/world/enemies/GunnerPose.h"
#include "game/world/enemies/Quarry.h"
#include "game/world/enemies/Weapon.h"

namespace tolvane {
namespace {

using namespace gunner;

const RegisterComponents<Boss_Shield> registered;

constexpr float kHardDistance = 1.3f;  ///< What a hard run multiplies by.
constexpr float kWakingRanges = 3.0f;  ///< A player further off than this many `distance`s is left alone.
constexpr float kCoinDelay = 2.0f;

// Reeling.
constexpr float kReelingAngularSpeed = 10000.0f;
constexpr int kWidestReel = 30;  ///< Degrees.
constexpr int kShortestReelMs = 500;
constexpr int kLongestReelMs = 2000;

}  // namespace

void Boss_Shield::Describe(Fields& fields) {
    Infantryman::Describe(fields);
    fields.Optional("secondWeapon", secondWeapon);
    fields.Required("backPackTr", backPackTr);
    fields.Required("handSlotTr", handSlotTr);
    fields.Required("shootTr", shootTr);
    fields.Required("audioController", audioController);
    fields.Required("myAbilities", myAbilities);
}

void Boss_Shield::OnStart() {
    Infantryman::OnStart();
    // Matched to myAbilities by index, so that list must not grow later. Starting from zero, each
    // ability has to wait out a full reload before its first use.
    _abilityTimers.assign(myAbilities.size(), 0.0f);
    for (const AbilityAsset& ability : myAbilities) {
        ability->UpdateAbility();
    }
}

void Boss_Shield::Harden() {
    Infantryman::Harden();
    // This stretches his waking range too: a distance of 10 becomes 13, and the player wakes him
    // from 39 instead of 30.
    distance *= kHardDistance;
}

void Boss_Shield::Update() {
    iMove = meshAgent->Velocity();
    const float speed = iMove.Length();
    if (audioController->PlaySteps(speed)) {
        animator->SetFloat(kSpeed, speed);
    } else {  // Even during an ability, since he may still have been slowing down when it began.
        animator->SetFloat(kSpeed, kStanding);
        audioController->StopSteps();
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
        // Renewing the token replaces a scheduler that is already running, so repeated calls don't
        // leave two at work.
        AbilityTimer(skillToken.Renew());
    }
}

void Boss_Shield::StopLoops() {
    skillToken.Cancel();
    shootToken.Cancel();
}

Task Boss_Shield::ResetPosition(bool refind) {
    co_await RunHome();
    // He may have died on the way.
    if (hp <= 0.0f) {
        co_return;
    }
    Halt();
    animator->SetBool(kAggro, false);
    if (refind) {
        DeactivateTarget();
    }
}

Task Boss_Shield::ResetEnemy(bool stun, float delay) {
    const CancelToken token = resetToken.Renew();
    // LowerGun clears the flag at the end of an ability. Stopping the loops any sooner would cut
    // the attack short.
    while (_shootBool) {
        co_await NextFrame(token);
    }
    animator->SetInt(kSkill, kNoSkill);
    StopLoops();
    co_await NextFrame(token);

    shootToken.Renew();
    // Taken before the stun, so that calling the fight off while he reels cancels it, and the test
    // below then starts nothing.
    const CancelToken fight = skillToken.Renew();
    ShowReset(stun);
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
    // Counts whole pauses, so the reel can overrun: for 3 seconds, pauses of 1.8 and 1.9 end it
    // after 3.7.
    for (Seconds elapsed = 0s; elapsed < duration;) {
        const auto sway = static_cast<float>(Random().Range(-kWidestReel, kWidestReel));
        turning.Kill();
        // Timed for the whole reel but replaced after each pause, so he usually completes just
        // part of a sway.
        turning = Animate(transform).Rotate(transform->EulerAngles() + kUp * sway, duration);
        const std::chrono::milliseconds pause(Random().Range(kShortestReelMs, kLongestReelMs));
        co_await Wait(pause, token);
        elapsed += pause;
    }
    turning.Kill();
}

void Boss_Shield::Die(Vec3 fromPos) {
    // A turn still in progress would go on rotating the falling body.
    turning.Kill();
    audioController->Silence();
    SetEnabled(false);
    Fall(fromPos, kCoinDelay);
}

}  // namespace tolvane
