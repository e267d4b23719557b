/*
 * Drives an ally by two loops. Update animates him each frame and looks for a closer target about
 * once a second, while the Follow task chooses between running to cover, closing in and attacking.
 * Neither acts before ActivateNPC has given him a player. LookingForDef raises _lookingForDef,
 * inDef follows once he arrives, and _attacking keeps UpdatePosition from moving him between
 * throws. Death cancels life, which ends Follow and whatever it is awaiting.
 */
#include "game/world/allies/NPC.h"

#include "engine/physics/Collider.h"
#include "game/core/battle/Defensive.h"
#include "game/core/battle/Explosion.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/battle/Pool.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerAttack.h"
#include "game/core/player/PlayerMovement.h"
#include "game/ui/battle/HpBar.h"
#include "game/world/allies/Voice.h"

namespace tolvane {
namespace {

const RegisterComponents<NPC> registered;

constexpr Animator::Key kForwardKey = "Forward";
constexpr float kStandingPace = 0.05f;
constexpr float kSquareUpRate = 5.0f;  ///< How fast he takes his stance once he stands before a target.

// Following.
constexpr float kShareOfPlayerSpeed = 0.7f;
constexpr float kSlotDistance = 2.0f;
constexpr std::array kSlotDirections{-kRight, kRight, -kForward, kForward};  ///< As the player faces.
constexpr auto kFollowPeriod = 1s;
constexpr float kLookPeriod = 1.0f;  ///< Seconds.
constexpr float kWalkingAngularSpeed = 5000.0f;

// Cover.
constexpr auto kShortestRunToCover = 1s;
constexpr float kAtCover = 0.6f;
constexpr float kRangeFactorInCover = 1.5f;
constexpr float kShareOfWayToTarget = 0.9f;

// Attacking.
constexpr auto kTurnTime = 0.5s;
constexpr auto kAimTime = 2s;
constexpr auto kRestTime = 2s;
constexpr int kGrandeID = 0;
constexpr float kElevation = 60.0f;

// Levels.
constexpr int kExpStep = 10;
constexpr float kGainPerLevel = 1.1f;
constexpr float kLevelUpHeight = 1.3f;

constexpr auto kFallTime = 1500ms;

// Leaving level 1 takes 20 points, level 2 takes 30 and level 3 takes 40.
constexpr int ExpToLeave(int level) {
    return kExpStep * level + kExpStep;
}

}  // namespace

void NPC::Describe(Fields& fields) {
    Grenadier::Describe(fields);
    fields.Optional("maxHp", maxHp);
    fields.Optional("visionDist", visionDist);
    fields.Optional("attackDist", attackDist);
    fields.Optional("explosionDist", explosionDist);
    fields.Optional("dmgMultiplyer", dmgMultiplyer);
    fields.Optional("animationSpeed", animationSpeed);
    fields.Required("aS", aS);
}

void NPC::OnStart() {
    hp = maxHp;
    hpBar->Hide();
}

void NPC::ActivateNPC(NpcStage stg, Ref<Player> pl) {
    player = pl;
    npcStage = stg;
    hpBar->Hide();
    // SlotPoint reads both player and num, so they are set before the first destination is worked
    // out.
    num = GameLogic::init->AddNpc(this);
    transform->SetParent(nullptr);
    player->playerAttack->e_updateTarget.Subscribe(this, &NPC::UpdateTarget);

    agent->speed = player->playerMovement->moveSpeed * kShareOfPlayerSpeed;
    agent->SetDestination(SlotPoint());
    Follow();
    UpdateTarget(player->playerAttack->myTarget);

    RandomizeVoice(*aS);
    aS->Play();
}

void NPC::ActivateSlowMo(bool value) {
    anim->speed = value ? 0.0f : 1.0f;
    agent->isStopped = value;
}

void NPC::Update() {
    // A captive has no player yet, and the code below would dereference it.
    if (!IsAlive() || npcStage != NpcStage::ally) {
        return;
    }
    AnimateRun();
    _timer += Clock::Delta();
    if (_timer > kLookPeriod) {
        // Repeated besides the event, so that he turns to whoever is closest now even while the
        // player's target stays the same.
        UpdateTarget(player->playerAttack->myTarget);
        _timer = 0.0f;
    }
}

void NPC::AnimateRun() {
    _speed = Lerp(_speed, Pace(), Clock::Delta() * animationSpeed);
    // While he moves or has no living target, the parameter follows his pace. Once he stands
    // before one it counts down instead, by 5 a second and on below zero, which the pace alone
    // never reaches. From 0.25 it crosses zero in 0.05 seconds.
    if (!LivingTransformOf(target) || _speed >= kStandingPace) {
        anim->SetFloat(kForwardKey, _speed);
        _targetAnim = _speed * kSquareUpRate;
    } else {
        _targetAnim -= Clock::Delta() * kSquareUpRate;
        anim->SetFloat(kForwardKey, _targetAnim);
    }
}

void NPC::UpdatePosition() {
    if (!_lookingForDef && !_attacking) {
        agent->SetDestination(SlotPoint());
    }
}

// The offset turns with the player: num 1 stands two units to his left, 2 to his right, 3 behind
// and 4 ahead. Any other num, such as -1, gives the player's own position.
Vec3 NPC::SlotPoint() const {
    const Transform& leader = *player->transform;
    const bool hasSlot = num >= 1 && num <= std::ssize(kSlotDirections);
    const Vec3 direction = hasSlot ? kSlotDirections.at(num - 1) : kZero;
    return leader.Position() + leader.Rotation() * direction * kSlotDistance;
}

// Only whether `obj` is null matters here. Null drops his target; otherwise he takes the closest
// enemy in sight, and keeps the old target if there is none.
void NPC::UpdateTarget(Ref<ITarget> obj) {
    if (!IsAlive()) {
        return;
    }
    if (!obj) {
        target = nullptr;
    } else if (const Ref<ITarget> closest = ClosestTarget()) {
        target = closest;
    }
}

Ref<ITarget> NPC::ClosestTarget() const {
    return GameLogic::init->GetClosestTarget(transform->Position(), visionDist, true);
}

bool NPC::KeepTarget() {
    if (!LivingTransformOf(target)) {
        target = ClosestTarget();
    }
    return static_cast<bool>(LivingTransformOf(target));
}

float NPC::Range() const {
    return inDef ? attackDist * kRangeFactorInCover : attackDist;
}

// Decides one thing at a time: an awaited run to cover or attack must finish before the next pause
// begins. The pause comes first, so a fresh recruit walks for a second before he can attack.
Task NPC::Follow() {
    while (IsAlive()) {
        co_await Wait(kFollowPeriod, life.Token());
        if (_lookingForDef && !inDef) {
            co_await TakeCover();
        } else if (_lookingForDef ? WatchFromCover() : HasTargetInReach()) {
            co_await Attack();
        }
    }
}

bool NPC::HasTargetInReach() const {
    return LivingTransformOf(target) && DistanceTo(TargetPosition()) <= attackDist;
}

bool NPC::WatchFromCover() {
    if (!LivingTransformOf(target)) {
        target = ClosestTarget();
        return false;
    }
    if (DistanceTo(TargetPosition()) < Range()) {
        return true;
    }
    // From 30 units away he heads for a spot 3 units short of the target. He seldom gets that far,
    // as Attack halts him once he is within Range, which is 18 in cover with the default
    // attackDist.
    agent->SetDestination(Lerp(transform->Position(), TargetPosition(), kShareOfWayToTarget));
    return false;
}

Task NPC::TakeCover() {
    def = GameLogic::init->GetClosestDef(transform->Position());
    if (!def) {
        // With no cover to be had he goes back to following and attacking in the open, until
        // LookingForDef(true) comes again.
        _lookingForDef = false;
        co_return;
    }
    def->NPCUse();
    agent->SetDestination(def->hpBar->Position());
    co_await Wait(kShortestRunToCover, life.Token());
    // LeaveCover can clear def during any of these waits, so it is tested on each turn and once
    // more after the loop.
    while (def && agent->RemainingDistance() > kAtCover) {
        co_await NextFrame(life.Token());
    }
    if (def) {  // He gives it up on the way if the player leaves his own.
        Halt();
        inDef = true;
        Crouch(true);
    }
}

void NPC::LookingForDef(bool value) {
    _lookingForDef = value;
    if (!value) {
        LeaveCover();
    }
}

void NPC::LeaveCover() {
    if (def) {
        def->busy = false;
    }
    def = nullptr;
    inDef = false;
    Crouch(false);
}

// The caller must have made sure of a living target, as the first distance is taken from it
// unchecked. Each round is two seconds of aim, a throw and two seconds of rest.
Task NPC::Attack() {
    _attacking = true;
    // Keeps the agent from turning him while the tween below faces him to the target.
    agent->angularSpeed = 0.0f;
    float dist = DistanceTo(TargetPosition());
    while (dist < Range() && KeepTarget()) {
        Animate(transform).Face(TargetPosition(), kTurnTime);
        Halt();
        co_await Wait(kAimTime, life.Token());
        // The target may have died while he aimed. KeepTarget then finds another, and without one
        // the attack ends with no throw.
        if (!KeepTarget()) {
            break;
        }
        ThrowAt(TargetPosition(), {kGrandeID, kElevation, explosionDist, dmgMultiplyer});
        dist = DistanceTo(TargetPosition());
        co_await Wait(kRestTime, life.Token());
    }
    agent->angularSpeed = kWalkingAngularSpeed;
    _attacking = false;
}

void NPC::GetDmg(float amount, Vec3 /*pos*/) {
    if (!IsAlive()) {
        return;
    }
    // A cover that fell to hits on someone else no longer protects him, so he leaves it first and
    // this hit lands on him.
    if (inDef && !Shelters(def)) {
        LookingForDef(false);
    }
    if (inDef) {
        // The hit that breaks the cover is spent on it: he is left in the open but unhurt.
        if (HitCover(*def, amount)) {
            LookingForDef(false);
        }
    } else {
        Flinch();  // The blow that fells an ally jerks him too, as he goes down.
        if (Wound(amount)) {
            Die();
        }
    }
}

Task NPC::Die() {
    GameLogic::init->RemNpc(this);
    LeaveCover();
    life.Cancel();
    // Takes no token, because life has just been cancelled and the rest of the clean-up must still
    // run.
    co_await Wait(kFallTime);
    entity->Get<Collider>()->Remove();
    agent->Remove();
    anim->SetEnabled(false);
    Remove();
}

void NPC::AddExp(int amount) {
    if (!IsAlive()) {
        return;
    }
    npcExp += amount;
    // One award can cover several levels: 55 points at level 1 pay 20 and then 30, leaving him at
    // level 3 with 5.
    while (npcExp >= ExpToLeave(npcLevel)) {
        npcExp -= ExpToLeave(npcLevel);
        LevelUp();
    }
}

// The gains compound: an attackDist of 12 becomes 13.2 and then 14.52.
void NPC::LevelUp() {
    ++npcLevel;
    dmgMultiplyer *= kGainPerLevel;
    attackDist *= kGainPerLevel;
    explosionDist *= kGainPerLevel;
    const Vec3 overhead = transform->Position() + kUp * kLevelUpHeight;
    Pool::instance->InstantiateFx(Explosion::kLevelUp, overhead)->transform->SetParent(transform);
}

}  // namespace tolvane
