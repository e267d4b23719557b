/*
 * Runs a tank's attacks. One routine counts a timer for each ability and, when one is due with a
 * target in reach, halts the drive, winds up, lays a warning zone for each strike and then charges
 * or fires. While that lasts, _useAbility tells the driving routines to give up, and a path is
 * planned again afterwards if the target was beyond firing distance. The tween _tw is shared with
 * the driving code, so whoever needs it next kills what it was doing.
 */
#include "engine/navigation/NavMesh.h"
#include "game/core/battle/Explosion.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/battle/Pool.h"
#include "game/core/battle/TargetGroup.h"
#include "game/world/enemies/AudioContollerVenicle.h"
#include "game/world/enemies/Quarry.h"
#include "game/world/enemies/Tank.h"
#include "game/world/zones/DangerZone.h"

namespace tolvane {
namespace {

using AbilityType = Ability::AbilityType;

constexpr float kRaisedPitch = 300.0f;
constexpr float kLevelPitch = 0.0f;
constexpr float kPitchRate = 5.0f;  ///< Of the angle that is left, a second.
constexpr float kLiningUpHaste = 2.0f;
constexpr auto kRestTime = 1s;

constexpr auto kChargeTime = 1s;
constexpr float kChargeOverrun = 2.5f;  ///< How far from the drivable ground a charge may end.
constexpr float kChargeTrim = 0.5f;

// How the body rears, in degrees, and for how long.
constexpr float kChargeRear = -6.0f;
constexpr auto kChargeRearTime = 200ms;
constexpr auto kChargeHoldTime = 400ms;
constexpr auto kChargeSettleTime = 400ms;
constexpr float kRecoil = -3.0f;
constexpr auto kRecoilTime = 100ms;
constexpr auto kRecoilSettleTime = 800ms;

}  // namespace

// Abilities run one at a time: awaiting one holds this loop, so the other timers stand still
// meanwhile. Timer i belongs to ability i, so both lists need the same length.
Routine Tank::AbilityTimer() {
    while (hp > 0.0f) {
        for (int i = 0; i < myAbilities.Count(); ++i) {
            const AbilityAsset ability = myAbilities[i];
            _abilityTimers[i] += Clock::Delta();
            if (_abilityTimers[i] < ability->_reloadAbilityTime) {
                continue;
            }
            // Starts again before the reach is tested, so a target out of reach costs a whole
            // reload, not a retry in the next frame.
            _abilityTimers[i] = 0.0f;
            const Vec3 position = transform->Position();
            targetNpc =
                GameLogic::init->GetClosestAlly(position, ability->distanceAbility, ability->minDistance);
            const float gap = Distance(position, QuarryPosition(targetNpc));
            if (!ability->Reaches(gap)) {
                continue;
            }

            // Set before the first wait, because a drive that resumes later checks it and quits. A
            // turn or glide on _tw does not check it and has to be killed.
            _useAbility = true;
            _tw.Kill();
            co_await Ability(ability);
            _useAbility = false;
            if (gap > distance) {
                CalculatePath(QuarryPosition(targetNpc));
            }
        }
        co_await NextFrame();
    }
}

Routine Tank::Ability(AbilityAsset ab) {
    StopSound();
    const Ref<NPC> ally = GameLogic::init->GetClosestAlly(transform->Position(), ab->distanceAbility, 0.0f);
    // Time is added before the wind-up, and the target's position is asked for anew each frame, so
    // the aim follows it. A _spawnDelay of 0 skips the wind-up altogether.
    for (float elapsed = 0.0f; elapsed < ab->_spawnDelay;) {
        elapsed += Clock::Delta();
        WindUp(ab, QuarryPosition(ally));
        co_await NextFrame();
    }
    StopSound();

    // With an _explosionDelay of 2 and a delayAnimActivate of 0.5, the tank acts 1.5 seconds after
    // each warning. The next warning waits until that strike has begun.
    const Seconds untilStrike(ab->_explosionDelay - ab->delayAnimActivate);
    for (int strike = 0; strike < ab->countSpawn; ++strike) {
        Announce(ab, QuarryPosition(ally));
        co_await Wait(untilStrike);
        if (ab->abilityType == AbilityType::move) {
            // For a charge, accurity is the length of the run.
            Charge(ab->accurity);
        } else if (ab->abilityType != AbilityType::none) {
            Fire(QuarryPosition(ally));
        }
    }
    // As long as a charge, so the last one has run its course before _useAbility is cleared and a
    // new drive can move the hull.
    co_await Wait(kRestTime);
}

void Tank::WindUp(AbilityAsset ab, Vec3 target) {
    switch (ab->abilityType) {
        case AbilityType::fromTop:
            PitchGun(kRaisedPitch);
            KeepPlaying(audioVenicle->extraSound);
            break;
        case AbilityType::shoot:
            TurnToward(*topTr, target, topSpeed * Clock::Delta());
            PitchGun(kLevelPitch);
            KeepPlaying(audioVenicle->extraSound);
            break;
        case AbilityType::move:
            // A charge goes straight ahead, so the whole hull lines up, at twice its usual rate. A
            // shot needs only the turret.
            PivotTracks(Steer(target, kLiningUpHaste * rotateSpeed));
            KeepPlaying(audioVenicle->moveSound);
            break;
        case AbilityType::none: break;
    }
}

void Tank::PitchGun(float degrees) {
    const Vec3 angles = gunTr->LocalEulerAngles();
    // At 0.02 s a frame this covers a tenth of the angle left: from level towards 300, which is 60
    // degrees the other way, the first step is -6 and the next -5.4. The clamp keeps a frame
    // longer than 0.2 s from overshooting.
    const float step = DeltaAngle(angles.x, degrees) * Clamp01(kPitchRate * Clock::Delta());
    gunTr->SetLocalEulerAngles(angles.WithX(angles.x + step));
}

void Tank::Announce(AbilityAsset ab, Vec3 target) {
    const Ref<DangerZone> zone = Pool::instance->InstantiateDZone(ab->zoneID);
    const Vec3 muzzle = shootTr->Position().WithY(target.y);
    if (ab->WarnsWithCircle()) {
        zone->transform->SetPosition(ab->Scatter(target));
    } else if (ab->abilityType == AbilityType::shoot) {
        zone->LayAlong(muzzle, -shootTr->Forward());
    } else if (ab->abilityType == AbilityType::move) {
        // Half the length ahead of the centre: a hull 6 long starts its lane 3 in front.
        const Vec3 bow = transform->Position() + transform->Forward() * (tankSize.z / 2.0f);
        zone->LayAlong(bow.WithY(target.y), transform->Forward());
    } else {
        zone->transform->SetPosition(muzzle);
    }
    zone->Activate(ab);
}

void Tank::Charge(float length) {
    KeepPlaying(audioVenicle->moveSound);
    _tw.Kill();
    _tw = Animate(transform).Move(EndOfCharge(length), kChargeTime);
    _tw.OnUpdate([this] { RollTracks(1.0f); }).OnComplete([this] { StopSound(); });
    Rock(kChargeRear, kChargeRearTime, kChargeHoldTime, kChargeSettleTime);
}

Vec3 Tank::EndOfCharge(float length) const {
    // It smashes through covers, but pulls up short of a river or a cliff, where it would be stuck for good.
    for (float reach = length; reach > 0.0f; reach -= kChargeTrim) {
        const Vec3 end = transform->Position() + transform->Forward() * reach;
        // A length of 10 is tried at 10, 9.5, 9 and so on. Only the end is tested, not the way to
        // it, and just its height comes from the ground found, so the run stays straight. If
        // nothing fits, the tank charges on the spot.
        if (const std::optional<Vec3> ground = NavMesh::Sample(end, kChargeOverrun, mask)) {
            return end.WithY(ground->y);
        }
    }
    return transform->Position();
}

// Only the show of a shot. The target serves just to scale the shake by its distance.
void Tank::Fire(Vec3 target) {
    audioVenicle->PlayShot();
    GameLogic::init->targetGroup->ShakeFrom(Distance(shootTr->Position(), target));
    const Ref<Explosion> flash = Pool::instance->InstantiateFx(Explosion::kCannonFlash, shootTr->Position());
    flash->transform->SetRotation(shootTr->Rotation());
    Rock(kRecoil, kRecoilTime, 0s, kRecoilSettleTime);
}

void Tank::Rock(float degrees, Seconds out, Seconds hold, Seconds back) {
    // Kept apart from _tw, since the body rears while the hull charges. Two rockings at once would
    // fight over the same rotation.
    rocking.Kill();
    rocking = Sequence(this)
                  .Append(Animate(bodyTr).LocalRotate(kRight * degrees, out))
                  .AppendInterval(hold)
                  .Append(Animate(bodyTr).LocalRotate(kZero, back).Ease(Ease::OutBack));
}

}  // namespace tolvane
