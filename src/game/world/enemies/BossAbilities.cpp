/*
 * Schedules and performs the boss's attacks as coroutines. AbilityTimer finds an ability whose
 * time is up and awaits Ability, which runs Barrage or Volley and then puts the gun back in his
 * hand. _useAbility holds back a new scheduler while an old one winds down, and _shootBool makes a
 * reset wait for the attack to end. The waits take no token, so the loops test it between steps
 * and the clearing up after them still runs.
 */
#include "engine/audio/Audio.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/battle/Pool.h"
#include "game/core/player/Granade.h"
#include "game/core/player/PlayerMovement.h"
#include "game/world/allies/NPC.h"
#include "game/world/enemies/AudioContollerVenicle.h"
#include "game/world/enemies/Boss_Shield.h"
#include "game/world/enemies/GunnerPose.h"
#include "game/world/enemies/Quarry.h"
#include "game/world/enemies/Weapon.h"
#include "game/world/zones/DangerZone.h"

namespace tolvane {
namespace {

using namespace gunner;
using AbilityType = Ability::AbilityType;

constexpr auto kBusyPollPeriod = 200ms;
constexpr float kRangeMargin = 3.0f;  ///< How far inside an ability's range he comes to stand.

constexpr int kPropGrenade = 0;
constexpr float kLobHeight = 3.0f;
constexpr float kLobSpeed = 10.0f;
constexpr float kHalfTurn = 180.0f;

constexpr float kAimLead = 0.1f;  ///< Seconds by which he has turned before his gun is up.
constexpr auto kVolleyRestTime = 500ms;

}  // namespace

Task Boss_Shield::AbilityTimer(CancelToken token) {
    while (hp > 0.0f && !token.IsCancelled()) {
        for (int i = 0; i < myAbilities.Count() && !token.IsCancelled(); ++i) {
            const AbilityAsset ability = myAbilities[i];
            // The timers stand still during an ability, because this loop is suspended in it. Time
            // spent on one attack doesn't bring the others nearer.
            _abilityTimers[i] += Clock::Delta();
            if (_useAbility) {  // That of a cancelled scheduler, which has yet to clear up.
                co_await Wait(kBusyPollPeriod);
                continue;
            }
            if (_abilityTimers[i] < ability->_reloadAbilityTime) {
                continue;
            }
            // Spent even when the target proves to be out of reach: he walks closer, and a full
            // reload passes before this ability is tried again.
            _abilityTimers[i] = 0.0f;
            const float gap = TakeTarget(ability);
            if (!ability->Reaches(gap)) {
                MoveIntoRange(ability);
                continue;
            }

            Halt();
            _useAbility = true;
            co_await Ability(token, ability);
            // Reached after a cancelled ability too. If the flag stayed set, the next scheduler
            // would poll forever.
            _useAbility = false;
            if (!token.IsCancelled()) {
                Log::Error("Use Abiliy End");
                if (gap > distance) {
                    meshAgent->SetDestination(QuarryPosition(targetNpc));
                }
            }
        }
        co_await NextFrame();
    }
}

float Boss_Shield::TakeTarget(AbilityAsset ab) {
    // Without a suitable ally the target is null, and QuarryPosition then gives the player's
    // position.
    targetNpc = GameLogic::init->GetClosestAlly(transform->Position(), ab->distanceAbility, ab->minDistance);
    return Distance(transform->Position(), QuarryPosition(targetNpc));
}

void Boss_Shield::MoveIntoRange(AbilityAsset ab) {
    const Vec3 target = QuarryPosition(targetNpc);
    const Vec3 away = (transform->Position() - target).Normalized();
    // The point lies on his own side of the target. With a reach of 10 he stops 7 away, and if he
    // is nearer than that it leads him back out.
    meshAgent->SetDestination(target + away * (ab->distanceAbility - kRangeMargin));
}

Task Boss_Shield::Ability(CancelToken token, AbilityAsset ab) {
    shootToken.Cancel();
    _shootBool = true;
    Log::Error("Use Ability: ", ab->abilityType);
    audioController->aS->Stop();
    const Ref<NPC> ally = GameLogic::init->GetClosestAlly(transform->Position(), ab->distanceAbility, 0.0f);
    if (ab->abilityType == AbilityType::fromTop) {
        co_await Barrage(token, ab, ally);
    } else {
        co_await Volley(token, ab, ally);
    }
    // Both attacks return normally when cancelled, so the gun always comes back and _shootBool is
    // cleared, which ResetEnemy waits for.
    LowerGun();
}

Task Boss_Shield::Barrage(CancelToken token, AbilityAsset ab, Ref<NPC> ally) {
    const Seconds windUp(ab->delayAnimActivate);
    // The wind-up is part of the interval, not added to it: with a _spawnDelay of 1 and a wind-up
    // of 0.4, he waits 0.4 before the release and 0.6 after it.
    const Seconds betweenThrows = Seconds(ab->_spawnDelay) - windUp;
    const Seconds betweenWarnings = Seconds(ab->_explosionDelay) - windUp;
    // Frees the hand slot, where TakeGrenade puts each grenade.
    HoldGunAt(backPackTr);

    List<Lob> lobs;
    while (lobs.Count() < ab->countSpawn && !token.IsCancelled()) {
        lobs.push_back(TakeGrenade(ab, QuarryPosition(ally)));
        co_await Wait(windUp);
        Throw(lobs.back());
        co_await Wait(betweenThrows);
    }

    // Goes through the whole list even when cancelled. The warnings are then skipped, but the
    // props are still destroyed.
    for (const Lob& lob : lobs) {
        if (!token.IsCancelled()) {
            const Ref<DangerZone> zone = Pool::instance->InstantiateDZone(ab->zoneID);
            if (ab->WarnsWithCircle()) {
                zone->transform->SetPosition(lob.spot);
            }
            zone->Activate(ab);
            co_await Wait(betweenWarnings);
            if (token.IsCancelled()) {
                zone->Hide();
            }
        }
        if (lob.prop) {
            lob.prop->Destroy();
        }
    }
    if (!token.IsCancelled()) {
        co_await Wait(windUp);
    }
}

Boss_Shield::Lob Boss_Shield::TakeGrenade(AbilityAsset ab, Vec3 target) {
    animator->SetTrigger(kTrow);
    TurnToward(*transform, target, kHalfTurn);
    const Ref<Granade> grenade = Pool::instance->InstantiateGranade(kPropGrenade);
    grenade->DeactivateExplosion();
    grenade->transform->SetParent(handSlotTr, Transform::Keep::Local);
    grenade->transform->SetLocalPose(handSlotTr->LocalPosition(), handSlotTr->LocalRotation());
    // The scatter is drawn once, so the flight and the later warning share the same spot.
    return {.spot = ab->Scatter(target), .prop = grenade->entity};
}

void Boss_Shield::Throw(const Lob& lob) {
    const Vec3 hand = handSlotTr->Position();
    // Midway between hand and spot, raised by 3. From a hand at height 2 to a spot at height 0,
    // the path passes through height 4.
    const Vec3 top = (hand + lob.spot) / 2.0f + kUp * kLobHeight;
    // The path is in world space, so the grenade must leave the hand first, or his movements would
    // drag it along.
    lob.prop->transform->SetParent(nullptr);
    Animate(lob.prop->transform)
        .Follow(Path({hand, top, lob.spot}, PathType::CatmullRom), 1s)
        .AtSpeed(kLobSpeed)
        .Ease(Ease::Linear);
    Audio::PlayAt(audioController->extraSound, hand);
}

Task Boss_Shield::Volley(CancelToken token, AbilityAsset ab, Ref<NPC> ally) {
    const Ref<Transform> target = ally ? ally->transform : playerMovement->transform;
    animator->SetInt(kSkill, kAimingVolley);
    turning.Kill();
    // Aims at where the target stands as the turn begins. Following him after that is left to
    // Spray.
    turning = Animate(transform).Face(target->Position(), Seconds(ab->delayAnimActivate - kAimLead));
    co_await Wait(Seconds(ab->_explosionDelay + ab->delayAnimActivate));
    // The target may have gone during the wait, and the strip needs its height.
    if (token.IsCancelled() || !target) {
        co_return;
    }

    const Ref<DangerZone> strip = Pool::instance->InstantiateDZone(ab->zoneID);
    strip->Resize(*ab);
    strip->LayAlong(shootTr->Position().WithY(target->Position().y), transform->Forward());
    // As his child the strip turns with him, and keeps marking the line of fire while Spray swings
    // him round.
    strip->transform->SetParent(transform);
    strip->Show();
    co_await Spray(token, ab, target);
    if (!token.IsCancelled() && target) {
        co_await Wait(kVolleyRestTime);
    }
    strip->Hide();
}

Task Boss_Shield::Spray(CancelToken token, AbilityAsset ab, Ref<Transform> target) {
    const float interval = ab->_spawnDelay / static_cast<float>(ab->countSpawn);
    int shots = 0;
    for (float elapsed = 0.0f; elapsed < ab->_spawnDelay && target && !token.IsCancelled();) {
        elapsed += Clock::Delta();
        // Spreads the shots evenly, at most one a frame. With 10 shots in 2 seconds the interval
        // is 0.2: the first goes off at once, the second after 0.2 and the last after 1.8.
        if (elapsed > interval * static_cast<float>(shots) && shots < ab->countSpawn) {
            ++shots;
            animator->SetInt(kSkill, kFiringVolley);
            audioController->PlayShot();
            weapon->Shoot(shootToken.Renew(), targetNpc, playerMovement, true);
        }
        // The other kinds of volley keep the direction they began with.
        if (ab->abilityType == AbilityType::shoot) {
            const Quat facing = Quat::LookRotation(target->Position() - transform->Position());
            // Closes a share of the remaining angle each frame, so he trails a moving target: an
            // accurity of 3 and a frame of 0.02 seconds give 6 percent.
            transform->SetRotation(Slerp(transform->Rotation(), facing, ab->accurity * Clock::Delta()));
        }
        co_await NextFrame();
    }
}

void Boss_Shield::HoldGunAt(Ref<Transform> slot) {
    weapon->transform->SetParent(slot, Transform::Keep::Local);
    weapon->transform->SetLocalPose(kZero, {});
}

void Boss_Shield::LowerGun() {
    turning.Kill();
    _shootBool = false;
    if (weapon) {  // It sinks away with his body.
        HoldGunAt(handSlotTr);
        animator->SetInt(kSkill, kNoSkill);
    }
}

}  // namespace tolvane
