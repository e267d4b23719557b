/*
 * Drives a gunner through one coroutine, Fight, which picks a target again on each round and hands
 * over to Attack, MoveTowardsTarget or a pause. ActivateUnit has to come first, since it supplies
 * the gun, the health and the home that the rest read. Update runs beside the loop and looks after
 * his measured speed and the sound of his steps. GetDmg comes from outside, and the hit that kills
 * leads to Die, which cancels the token that the loop's waits share.
 */
#include "game/versus/battle/NPC_pvp.h"

#include "engine/audio/Audio.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
#include "game/ui/battle/HpBar.h"
#include "game/versus/battle/PvpGameLogic.h"
#include "game/world/allies/Voice.h"
#include "game/world/enemies/AudioContollerVenicle.h"
#include "game/world/enemies/Death.h"
#include "game/world/enemies/Doll_Controller.h"
#include "game/world/enemies/ModelCombiner.h"
#include "game/world/enemies/Weapon.h"

namespace tolvane {
namespace {

const RegisterComponents<NPC_pvp> registered;

constexpr Animator::Key kSpeed = "Speed";
constexpr Animator::Key kAggro = "Aggro";
constexpr Animator::Key kShoot = "Shoot";
constexpr Animator::Key kReloading = "Reloading";
constexpr Animator::Key kDie = "Die";

constexpr float kSightBeyondRange = 5.0f;
constexpr auto kLookPeriod = 1s;
constexpr auto kPollPeriod = 100ms;
constexpr float kAimedWithin = 4.0f;  ///< Degrees.

// Going home.
constexpr float kLeash = 15.0f;
constexpr float kRunSpeed = 10.0f;
constexpr float kRunAngularSpeed = 500.0f;
constexpr float kHomeAngularSpeed = 100.0f;
constexpr auto kRunPollPeriod = 200ms;
constexpr auto kTurnHomeTime = 0.5s;

constexpr float kCoinDelay = 2.0f;

}  // namespace

void NPC_pvp::Describe(Fields& fields) {
    Target::Describe(fields);
    fields.Optional("turnSpeed", turnSpeed);
    // At 0 TurnTo could never bring him round to a foe outside his aim, and Attack would wait
    // there for as long as the foe lived.
    fields.Check(turnSpeed > 0.0f, "turnSpeed has to be above 0");
    fields.Required("agent", agent);
    fields.Required("anim", anim);
    fields.Required("hpBar", hpBar);
    fields.Required("modelCombiner", modelCombiner);
    fields.Required("audioController", audioController);
    fields.Required("dollController", dollController);
    fields.Required("enemyCenter", enemyCenter);
    fields.Required("handTr", handTr);
    fields.Required("figure", figure);
    fields.Required("enemyColors", enemyColors);
    fields.Optional("hitSound", hitSound);
    fields.Optional("deathSound", deathSound);
}

void NPC_pvp::ActivateUnit(Ref<PvpGameLogic> logic, const UnitSO& data, bool isAlly) {
    gameLogic = logic;
    // Kept as a pointer, so the data has to outlive the unit. ActivateWeapon reads it, hence it is
    // set first.
    unitData = &data;
    hp = maxHp = data.durability;
    ally = isAlly;
    hpBar->Hide();
    transform->SetParent(nullptr);
    ActivateWeapon();
    Dress(data);
    agent->SetEnabled(true);

    // Home is where he stands once detached from his parent, which makes the local angle his
    // heading in the world. Return needs both values, so they are taken before Fight starts.
    _initPos = transform->Position();
    _initAngle = transform->LocalEulerAngles().y;
    Fight(cts.Renew());
}

void NPC_pvp::ActivateWeapon() {
    weapon = unitData->weapon.Spawn(handTr);
    weapon->transform->SetLocalPose(kZero, {});
    // A gun that reaches 12 lets him see 17, so he notices a foe before he can hit him and walks
    // the rest.
    distance = weapon->distance + kSightBeyondRange;
}

void NPC_pvp::Dress(const UnitSO& data) {
    enemyInfo.enemyIcon = data.icon;
    RandomizeVoice(*audioController->aS);
    voiceVolume = audioController->aS->volume;
    modelCombiner->SetData(data.modelPresset);
    hpBar->ally = ally;
    if (!ally) {
        figure->SetColors(enemyColors);
    }
}

void NPC_pvp::Update() {
    if (!IsAlive()) {
        return;
    }
    iMove = agent->Velocity();
    if (!audioController->PlaySteps(iMove.Length()) && !_shootBool) {
        audioController->aS->Stop();
    }
}

bool NPC_pvp::CanAttack(Ref<Transform> t) const {
    // Null simply counts as out of range, so the result of LivingTransformOf can be passed in
    // unchecked.
    return t && Distance(transform->Position(), t->Position()) <= weapon->distance;
}

Task NPC_pvp::Fight(CancelToken token) {
    while (IsAlive()) {
        target = gameLogic->GetTarget(*this);
        if (CanAttack(LivingTransformOf(target))) {
            co_await Attack(target, token);
        } else if (LivingTransformOf(target)) {
            co_await MoveTowardsTarget(target, token);
        } else {
            // Without a pause here the loop would spin without giving up control while there is
            // nobody to fight.
            co_await Wait(kLookPeriod, token);
        }
    }
}

Task NPC_pvp::MoveTowardsTarget(Ref<ITarget> foe, CancelToken token) {
    anim->SetBool(kAggro, true);
    agent->SetDestination(foe->myTr()->Position());
    while (LivingTransformOf(foe)) {
        anim->SetFloat(kSpeed, agent->Velocity().Length() / agent->speed);
        const float fromHome = Distance(transform->Position(), _initPos);
        Log::Error("Distance _init:", fromHome);
        if (fromHome > kLeash) {
            // Return brings him home and settles his animation itself, so the stop at the end of
            // this method is skipped.
            co_await Return(token);
            co_return;
        }
        if (CanAttack(foe->myTr())) {
            Log::Error("Distance OK Return");
            break;
        }
        co_await Wait(kPollPeriod, token);
    }
    // His own position as the destination halts him where he stands.
    agent->SetDestination(transform->Position());
    anim->SetFloat(kSpeed, 0.0f);
}

// Fight waits for this run, so on the way home he neither looks for targets nor fires.
Task NPC_pvp::Return(CancelToken token) {
    agent->SetDestination(_initPos);
    const float walkSpeed = agent->speed;
    agent->speed = kRunSpeed;
    agent->angularSpeed = kRunAngularSpeed;
    // Measured along the way, which also ends when he was placed where nobody can stand.
    do {
        co_await Wait(kRunPollPeriod, token);
    } while (agent->RemainingDistance() > agent->stoppingDistance);

    anim->SetFloat(kSpeed, 0.0f);
    anim->SetBool(kAggro, false);
    agent->speed = walkSpeed;
    agent->angularSpeed = kHomeAngularSpeed;
    Animate(transform).LocalRotate(Vec3{0.0f, _initAngle, 0.0f}, kTurnHomeTime);
}

Task NPC_pvp::Attack(Ref<ITarget> foe, CancelToken token) {
    _shootBool = true;
    Log::Error("Start Attack");
    anim->SetFloat(kSpeed, 0.0f);
    anim->SetBool(kAggro, true);
    while (MayFireAt(foe, "Cat Shoot Run Back")) {
        co_await TurnTo(foe, token);
        while (weapon->reloading) {
            anim->SetBool(kReloading, true);
            co_await Wait(kPollPeriod, token);
        }
        anim->SetBool(kReloading, false);
        // The foe may have died during the turn or the reload. His range is not asked again before
        // the shot.
        if (LivingTransformOf(foe)) {
            Fire(token);
        }
        co_await Wait(WholeMs(weapon->delay), token);
        if (!MayFireAt(foe, "Cat Shoot Run Back 2")) {
            break;
        }
    }
    _shootBool = false;
}

bool NPC_pvp::MayFireAt(Ref<ITarget> foe, std::string_view outOfRangeNote) const {
    const Ref<Transform> place = LivingTransformOf(foe);
    if (!CanAttack(place)) {
        Log::Error(place ? outOfRangeNote : "Attacking End!");
        return false;
    }
    return true;
}

Task NPC_pvp::TurnTo(Ref<ITarget> foe, CancelToken token) {
    while (const Ref<Transform> place = LivingTransformOf(foe)) {
        const Vec3 direction = (place->Position() - transform->Position()).Flat();
        // Both directions are flattened, since a foe on higher ground could otherwise stay more
        // than 4 degrees off for good.
        if (Angle(transform->Forward().Flat(), direction) <= kAimedWithin) {
            break;
        }
        const Quat facing = Quat::LookRotation(direction);
        // At 360 degrees a second and a frame of 0.02 seconds he turns 7.2 degrees, so a foe right
        // behind him takes about half a second.
        transform->SetRotation(RotateTowards(transform->Rotation(), facing, turnSpeed * Clock::Delta()));
        co_await NextFrame(token);
    }
}

void NPC_pvp::Fire(CancelToken token) {
    anim->SetTrigger(kShoot);
    audioController->PlayShot(voiceVolume);
    weapon->ShootPvP(token, ally);
}

bool NPC_pvp::GetDmg(float dmg, Vec3 fromPos) {
    if (!IsAlive()) {
        return false;
    }
    // While the gun has armour it takes the whole hit: his health stays as it was, and the answer
    // is false even when the gun is dropped.
    if (weapon && weapon->HasArmor()) {
        if (weapon->AbsorbHit(dmg, *hpBar)) {
            DropWeapon();
        }
        return false;
    }
    hp -= dmg;
    if (IsAlive()) {
        // With 100 health, a first hit of 30 puts the bar at 0.7.
        hpBar->UpdateHp(hp / maxHp, false, false);
        Audio::PlayAt(hitSound, transform->Position());
        return false;
    }
    Die(fromPos);
    return true;
}

void NPC_pvp::DropWeapon() {
    weapon->Drop(transform->Forward());
}

void NPC_pvp::Die(Vec3 fromPos) {
    audioController->Silence();
    Audio::PlayAt(deathSound, transform->Position());
    // Stops Fight before the agent is switched off below, so that the loop gives it no more
    // destinations.
    cts.Cancel();
    RetireBar(*hpBar);
    GameLogic::init->SpawnItems({}, kCoinDelay, enemyCenter, false);
    if (GameData::init->settings->useRB) {
        ActivateDoll(fromPos, DeathPush(transform->Position(), fromPos, distance));
    } else {
        anim->SetInt(kDie, DeathPose(*transform, fromPos));
    }
    agent->SetEnabled(false);
    GameLogic::init->KillEnemy(enemyInfo);
    (ally ? gameLogic->playerAlly : gameLogic->enemyAlly).Remove(Ref(this));
}

void NPC_pvp::ActivateDoll(Vec3 pos, Vec3 pow) {
    dollController->Collapse(anim, pos, pow);
}

}  // namespace tolvane
