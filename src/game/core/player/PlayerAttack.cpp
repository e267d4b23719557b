/*
 * Finds a target, aims a ballistic throw and carries it out, by hand or automatically. An aim by
 * hand goes through PrepareScopre, Scope and then TrowLogic or CancelAim; StartAttack takes the
 * shorter way, Aim and TrowLogic, and waits while aiming is set. Both work on one launch velocity,
 * _pow, which Aim computes, Scope bends and TrowGranade hands to the grenade. ActivateAttack
 * refreshes the target independently. The models in the hand are only shown, hidden and read for
 * their values; the grenade that flies comes from the pool.
 */
#include "game/core/player/PlayerAttack.h"

#include "engine/physics/Physics.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/battle/Pool.h"
#include "game/core/battle/SlowMotion.h"
#include "game/core/data/GameData.h"
#include "game/core/player/Granade.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerMovement.h"
#include "game/core/player/ProjectileMath.h"
#include "game/ui/battle/GUI.h"

namespace tolvane {
namespace {

const RegisterComponents<PlayerAttack> registered;

constexpr auto kEquipDelay = 100ms;
constexpr auto kAttackDelay = 100ms;
constexpr auto kRefreshPeriod = 1000ms;
constexpr auto kTurnTime = 0.2s;

constexpr float kFullLeadDistance = 17.0f;  ///< A target this far away is led by all of its offset.
constexpr float kMarkDepth = 7.0f;
constexpr float kSlowestTraced = 1.0f;  ///< Keeps a step of the arc short where the grenade all but stands.

bool IsSelectedReady() {
    return GUI::inst->GranadeReady(GameLogic::init->selectedGranade);
}

}  // namespace

void PlayerAttack::Describe(Fields& fields) {
    fields.Required("_granadesInHand", _granadesInHand);
    fields.Required("trowPos", trowPos);
    fields.Required("startTrow", startTrow);
    fields.Required("projector", projector);
    fields.Required("lineRenderer", lineRenderer);
    fields.Required("layerMask", layerMask);
    fields.Optional("maxTrowDistance", maxTrowDistance);
    fields.Optional("_angle", _angle);
    fields.Optional("trajectoryVertDist", trajectoryVertDist);
    fields.Optional("maxCurveLength", maxCurveLength);
    // A step without length would never move the arc on, and TraceArc's loop would not end.
    fields.Check(trajectoryVertDist > 0.0f, "the arc's steps have a length");
}

void PlayerAttack::PrepareScopre() {
    if (player->IsAlive()) {
        aiming = true;
        GUI::inst->BlockJoystic(true);
        Aim();
    }
}

void PlayerAttack::Scope(Vec2 pos) {
    if (!player->IsAlive()) {
        return;
    }
    aiming = true;
    // The frame time shrinks with the time scale, and _scaleSwipe is the inverse of that scale: at
    // 0.25 it is 4, so a drag bends the aim as fast as at full speed.
    const Vec2 bend = pos * (Clock::Delta() * _scaleSwipe);
    const float limit = maxTrowDistance / 2.0f;
    // With a maxTrowDistance of 17 each horizontal part stays within 8.5 either way. The upward
    // part remains as Aim set it.
    _pow.x = std::clamp(_pow.x + bend.x, -limit, limit);
    _pow.z = std::clamp(_pow.z + bend.y, -limit, limit);
    SetBallisticValues(trowPos->Position(), _pow);
    DrawTrajectory();
}

void PlayerAttack::TrowLogic(bool toTarget) {
    if (!player->IsAlive()) {
        return;
    }
    if (const WeaponSO* weapon = SelectedWeapon()) {
        TrowGranade(*weapon, toTarget);
    }
    // Needed for an empty slot too, or the slow motion and the blocked joystick would remain.
    EndAim();
}

void PlayerAttack::CancelAim() {
    if (aiming) {
        EndAim();
    }
}

// The tween divides by each scale it passes, so `next` must be above zero. An ease still under way
// is killed first, as two would fight over the scale.
void PlayerAttack::ResetScale(float next) {
    timeScaleTw.Kill();
    const auto setScale = [this](float scale) {
        SetTimeScale(scale);
        _scaleSwipe = 1.0f / scale;
    };
    timeScaleTw = TweenProperty({Id(), Id()}, &Clock::Scale, setScale, next, kTimeScaleEase);
}

void PlayerAttack::SlowMo(bool v) {
    ResetScale(v ? kSlowMotion : 1.0f);
}

void PlayerAttack::SetBallisticValues(Vec3 position, Vec3 velocity) {
    startPosition = position;
    startVelocity = velocity;
}

// Ends when he dies or the token is cancelled. A switch of grenade makes the movement component
// stop it, and the next run starts by waiting for the new grenade.
Task PlayerAttack::StartAttack(CancelToken token) {
    co_await Wait(kAttackDelay, token);
    co_await AwaitTurn(token);
    while (player->IsAlive()) {
        // He may have begun to aim by hand during the reload wait.
        if (aiming) {
            co_await AwaitTurn(token);
        }
        // The target may have been destroyed since the last search, and the slot may be empty.
        if (TransformOf(myTarget) && SelectedWeapon()) {
            Aim();
            TrowLogic(true);
        }
        co_await Wait(reloadTime, token);
    }
}

Task PlayerAttack::AwaitTurn(CancelToken token) const {
    while (aiming || !IsSelectedReady()) {
        co_await NextFrame(token);
    }
}

// Waits before it looks, so the first target comes a second after the start. It throws nothing
// itself.
Task PlayerAttack::ActivateAttack(CancelToken token) {
    while (player->IsAlive()) {
        co_await Wait(kRefreshPeriod, token);
        RefindTarget();
    }
}

void PlayerAttack::RefindTarget() {
    // Aim replaces myTarget too, without telling anyone, so changes are measured against marked,
    // the one last announced.
    myTarget = ClosestTarget();
    // By id, so that the loss of a target that was destroyed is announced too.
    if (myTarget.Id() == marked.Id()) {
        return;
    }
    if (marked) {
        marked->DeactivateTarget();
    }
    marked = myTarget;
    if (marked) {
        marked->ActivateTarget();
    }
    e_updateTarget.Raise(marked);
}

void PlayerAttack::OnCreate() {
    player = entity->Get<Player>();
    playerMovement = entity->Get<PlayerMovement>();
    // The mark stays on its spot when he turns.
    projector->transform->SetParent(nullptr);
    Equip();
}

Task PlayerAttack::Equip() {
    co_await Wait(kEquipDelay);
    // Must come before UpdateGranade, which reads the radius that ActivateInHand gives the kept
    // models.
    KeepEquippedModels();
    const GameData& game = *GameData::init;
    for (int slot = 0; slot < PlayerData::kGrenadeSlots; ++slot) {
        if (!game.playerData.equiedItems.at(slot).IsEmpty()) {
            GameLogic::init->selectedGranade = slot;
            break;
        }
    }
    explosionDistMultiplayer = game.settings->explosionDistMultiplayer;
    dmgMultiplyer = game.settings->dmgMultiplyer;
    UpdateGranade();
    GameLogic::init->e_switchWeapon.Subscribe(this, &PlayerAttack::UpdateGranade);
}

void PlayerAttack::KeepEquippedModels() {
    List<Ref<Granade>> kept;
    for (const ItemData& item : GameData::init->playerData.equiedItems) {
        if (const Ref<Granade> model = ModelOf(item.id)) {
            model->ActivateInHand();
            kept.push_back(model);
        }
    }
    for (const Ref<Granade>& model : _granadesInHand) {
        if (!kept.Contains(model)) {
            model->DeleteObj();
        }
    }
    _granadesInHand = std::move(kept);
}

void PlayerAttack::UpdateGranade() {
    for (const Ref<Granade>& model : _granadesInHand) {
        model->entity->SetActive(false);
    }
    SizeMark();
    // A wait for the grenade selected before would otherwise go on beside the new one.
    takingInHand.Stop();
    takingInHand = TakeInHand();
}

Task PlayerAttack::TakeInHand() {
    co_await WaitUntil(&IsSelectedReady);
    if (const Ref<Granade> model = SelectedModel()) {
        model->entity->SetActive(true);
    }
}

void PlayerAttack::SizeMark() {
    if (const Ref<Granade> model = SelectedModel()) {
        // The model holds the plain radius, so the multiplier is applied here: 3 with 1.5 gives a
        // diameter of 9, matching the thrown grenade's radius of 4.5.
        const float diameter = 2.0f * model->distance * explosionDistMultiplayer;
        projector->size = {diameter, diameter, kMarkDepth};
    }
}

const WeaponSO* PlayerAttack::SelectedWeapon() const {
    const GameData& game = *GameData::init;
    const ItemData& item = game.playerData.equiedItems.at(GameLogic::init->selectedGranade);
    return item.IsEmpty() ? nullptr : game.items->GetItemByID<WeaponSO>(item.id);
}

Ref<Granade> PlayerAttack::SelectedModel() const {
    const WeaponSO* weapon = SelectedWeapon();
    return weapon ? ModelOf(weapon->itemID) : nullptr;
}

Ref<Granade> PlayerAttack::ModelOf(int itemID) const {
    const auto found =
        std::ranges::find_if(_granadesInHand, [=](Ref<Granade> model) { return model->grandeID == itemID; });
    return found == _granadesInHand.end() ? nullptr : *found;
}

Ref<ITarget> PlayerAttack::ClosestTarget() const {
    return GameLogic::init->GetClosestTarget(transform->Position(), maxTrowDistance, true);
}

Vec3 PlayerAttack::AimPoint() const {
    const Ref<Transform> target = TransformOf(myTarget);
    if (!target) {
        return startTrow->Position();
    }
    const float distance = Distance(transform->Position(), target->Position());
    const bool leads = GameData::init->settings->predictionTrow;
    const Vec3 lead = leads ? myTarget->offsetMove() * (distance / kFullLeadDistance) : kZero;
    // A target 8.5 away is led by half of its offset. One that has got out of range since the last
    // search gives way to startTrow.
    return (distance < maxTrowDistance ? target : startTrow)->Position() + lead;
}

void PlayerAttack::Aim() {
    _pow = ProjectileMath::calcBallisticVelocityVector(trowPos, AimPoint(), _angle);
    myTarget = ClosestTarget();
    SetBallisticValues(trowPos->Position(), _pow);
}

void PlayerAttack::DrawTrajectory() {
    if (!_activateSlowMo) {
        _activateSlowMo = true;
        SizeMark();
        e_decalMove.Raise(projector->transform);
        SlowMo(true);
    }
    // If the arc meets nothing, the mark stays as it was.
    if (TraceArc()) {
        projector->entity->SetActive(true);
        projector->transform->SetPosition(arc.back());
    }
    lineRenderer->SetPoints(arc);
}

bool PlayerAttack::TraceArc() {
    Vec3 velocity = startVelocity;
    arc.assign(1, startPosition);
    // Measured straight from the start, not along the arc; gravity carries the point beyond this
    // in the end, so the loop stops even where there is no ground.
    while (Distance(startPosition, arc.back()) < maxCurveLength) {
        // The time for one step at the present speed: a length of 0.5 at a speed of 10 takes 0.05
        // seconds. Below a speed of 1 it stays at 0.5 seconds.
        const float seconds = trajectoryVertDist / std::max(velocity.Length(), kSlowestTraced);
        velocity += kGravity * seconds;
        const Vec3 next = arc.back() + velocity * seconds;
        // The whole step is cast, since it grows as it falls and the ground may lie in its last bit.
        if (const auto hit = Physics::Linecast(arc.back(), next, layerMask)) {
            arc.push_back(hit->point);
            return true;
        }
        arc.push_back(next);
    }
    return false;
}

void PlayerAttack::EndAim() {
    aiming = false;
    _activateSlowMo = false;
    // An automatic throw gets here at full speed and needs no easing. The tween is asked too,
    // since a slow motion just begun may not have moved the scale yet.
    if (Clock::Scale() < 1.0f || timeScaleTw.IsActive()) {
        SlowMo(false);
    }
    e_decalMove.Raise(nullptr);
    projector->entity->SetActive(false);
    lineRenderer->ClearPoints();
    GUI::inst->BlockJoystic(false);
}

void PlayerAttack::TrowGranade(const WeaponSO& weapon, bool toTarget) {
    GUI::inst->TrowGranade(GameLogic::init->selectedGranade, weapon.dataSO.reloadTime);
    reloadTime = WholeMs(weapon.dataSO.reloadTime);
    playerMovement->Shoot();
    Animate(transform).Face(transform->Position() + _pow.Flat(), kTurnTime);

    const Ref<Granade> granade = Pool::instance->InstantiateGranade(weapon.itemID);
    granade->Launch(entity, trowPos->Position(), _pow);
    // Sets the radius that AnnounceThrow reads, so it goes first. Until the grenade is armed here,
    // its contacts are ignored.
    granade->Activate(player, explosionDistMultiplayer, dmgMultiplyer);
    AnnounceThrow(*granade, toTarget);

    UpdateGranade();
    GameData::init->missions->IncrementMission(Mission::MissionType::TrowGranade, 1);
}

void PlayerAttack::AnnounceThrow(const Granade& granade, bool toTarget) const {
    const Ref<Transform> target = toTarget ? TransformOf(myTarget) : nullptr;
    const Vec3 aimedAt = target ? target->Position() : projector->transform->Position();
    const Vec3 landing = target ? aimedAt + target->Forward() : aimedAt;
    // A throw at a target is announced as landing ahead of it, by its forward vector, while the
    // distance is to the target itself.
    GameLogic::init->e_granadeDrop.Raise(granade.distance, landing, Distance(transform->Position(), aimedAt));
}

}  // namespace tolvane
