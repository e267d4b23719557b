/*
 * Moves the fighter by the joystick over the navigation mesh, takes the hits meant for him and
 * drives his animation, steps and health bar. Update does nothing until ActivateMove has run, and
 * again from Die until a revival; in between he either walks, which stops the automatic throwing,
 * or stands, which starts it. Cover, knockdown and speed skills share moveSpeed, where zero holds
 * him still. InDef, PlayerTakeDown and StandUp kill the running ease before they set it, so that
 * an older one can't overwrite them.
 */
#include "game/core/player/PlayerMovement.h"

#include "engine/audio/Audio.h"
#include "engine/models/Camera.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/widgets/controls/Joystick.h"
#include "game/core/battle/Defensive.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerAttack.h"
#include "game/ui/battle/GUI.h"
#include "game/ui/battle/HpBar.h"
#include "game/world/allies/NPC.h"

namespace tolvane {
namespace {

const RegisterComponents<PlayerMovement> registered;

constexpr int _shootHash = Animator::IdOf("Shoot");
constexpr int _runHash = Animator::IdOf("Forward");
constexpr int _hittedHash = Animator::IdOf("Hit");
constexpr int _inDef = Animator::IdOf("inDef");
constexpr int _hashDie = Animator::IdOf("Die");

// Values of "Stage" and "Die".
constexpr int kFree = -1;
constexpr int kOnHisFeet = 0;
constexpr int kOnHisFace = 1;
constexpr int kOnHisBack = 2;

constexpr float kStillSqrInput = 1e-10f;
constexpr float kShortestStep = 0.01f;
constexpr float kGlideRate = 30.0f;  ///< The share of the way to the next point, a second.
constexpr float kBrakeRate = 7.0f;
constexpr float kRegroupDistance = 4.0f;
constexpr float kCoverSpeedShare = 0.5f;

constexpr float kRunningStep = 0.05f;  ///< Shorter steps are neither heard nor a run.
constexpr float kVolumePerStep = 2.0f;
constexpr float kRunPerStep = 5.0f;
constexpr float kSquareUpRate = 5.0f;  ///< The fall of the run value, a second, while he faces a target.

constexpr auto kGetUpTime = 500ms;
constexpr auto kRegainSpeedTime = 0.3s;

constexpr auto kObstaclePeriod = 250ms;
constexpr float kObstacleRecheckDistance = 0.1f;
constexpr float kObstacleReach = 200.0f;

}  // namespace

void PlayerMovement::Describe(Fields& fields) {
    fields.Required("anim", anim);
    fields.Required("hpBar", hpBar);
    fields.Required("audioSource", audioSource);
    fields.Optional("animBendSpeed", animBendSpeed);
    fields.Optional("armor", armor);
    fields.Optional("maxMoveSpeed", maxMoveSpeed);
    fields.Optional("hitDistance", hitDistance);
    fields.Required("rad", rad);
    fields.Optional("hitSound", hitSound);
    fields.Optional("deathSound", deathSound);
    fields.Optional("coverSound", coverSound);
}

void PlayerMovement::ActivateMove() {
    anim->SetInt("Stage", kFree);
    _nextPos = transform->Position();
    _activated = true;
    variableJoystick = World::Find<Joystick>(Hidden::Include);
    camTr = Camera::Shown()->transform;
    entity->Get<NavAgent>()->Warp(GameLogic::GetClosestNavMeshPoint(transform->Position()));
    speedBonus = Player::PercentBonus(GameData::init->items->playerSpeed);
    moveSpeed = FullSpeed();
    // Stopping the attack lets Stand begin a new round of throwing, which waits for the new
    // grenade.
    GameLogic::init->e_switchWeapon.Subscribe(this, [this] {
        StopAttack();
        anim->SetTrigger("Switch");
    });
}

void PlayerMovement::GetHit(float amount, DamageSource damageSource) {
    if (!_player->IsAlive()) {
        return;
    }
    // Armor divides: 30 with an armor of 1.5 comes to 20. Below 1 it counts as 1, so it can't add
    // damage.
    const float damage = amount / std::max(armor, 1.0f);
    if (defensive) {
        // A cover that collapses turns him out by itself.
        if (!defensive->GetHit(damage)) {
            ShowCover();
        }
        return;
    }

    anim->SetTrigger(_hittedHash);
    // Only a blow that would kill him goes to an ally, who takes all of it; his own hp and bar
    // stay as they are.
    if (damage >= _player->hp && PassHitToAlly(damage)) {
        return;
    }
    _player->hp -= damage;
    if (_player->IsAlive()) {
        Audio::Play(hitSound);
    } else {
        Die(damageSource);
    }
    ShowHealth();
}

void PlayerMovement::InDef(bool value, Ref<Defensive> obst) {
    anim->SetBool(_inDef, value);
    defensive = obst;
    // While he lies on the ground his speed stays zero; StandUp gives him his full speed later.
    if (!knockedDown) {
        speedTween.Kill();
        moveSpeed = value ? maxMoveSpeed * kCoverSpeedShare : FullSpeed();
    }
    if (value) {
        Audio::Play(coverSound);
    }
    GameLogic::init->e_playerInDef.Raise(value);
    // Comes after defensive is set, which decides whose health the bar shows.
    if (hpBar->active) {
        SwitchBar();
    }
}

Task PlayerMovement::PlayerTakeDown(int time) {
    anim->SetInt(_hashDie, kOnHisFace);
    knockedDown = true;
    speedTween.Kill();
    moveSpeed = 0.0f;
    // `time` includes getting up: of 2000 he lies for 1500 ms. He may die meanwhile, and StandUp
    // would then undo the death pose.
    co_await Wait(std::chrono::milliseconds(time) - kGetUpTime);
    if (_player->IsAlive()) {
        StandUp();
    }
}

void PlayerMovement::StandUp() {
    anim->SetInt(_hashDie, kOnHisFeet);
    knockedDown = false;
    GUI::inst->StopJoystic();
    speedTween.Kill();
    const auto setSpeed = [this](float speed) { moveSpeed = speed; };
    // Back to his full speed with the speed skills he has taken, which a fall must not cost him.
    speedTween = TweenValue(this, moveSpeed, FullSpeed(), kRegainSpeedTime, setSpeed).Ease(Ease::Linear);
}

void PlayerMovement::Shoot() {
    anim->SetTrigger(_shootHash);
}

// Scales the lasting bonus, and the current speed in place, so that he stays slowed in cover and
// still on the ground.
void PlayerMovement::Hasten(float factor) {
    speedBonus *= factor;
    moveSpeed *= factor;
}

void PlayerMovement::ShowHealth() {
    hpBar->UpdateHp(_player->Health(), false, false);
}

void PlayerMovement::OnCreate() {
    walkLayer = NavMesh::Area("Humanoid");
    _player = entity->Get<Player>();
    _playerAttack = entity->Get<PlayerAttack>();
    _outline = entity->Get<Outline>();
    oldPlPos = transform->Position();
    CheckObstacles();
}

void PlayerMovement::Update() {
    // A speed of zero holds while he is knocked down, a time scale of zero while the game stands
    // still. The step sound has to be stopped here, as the code below is skipped.
    if (!_activated || !variableJoystick || moveSpeed <= 0.0f || Clock::Scale() == 0.0f) {
        SoundSteps(false);
        return;
    }
    const Vec2 stick = variableJoystick->Direction();
    inputMove = transform->Right() * stick.x + transform->Forward() * stick.y;
    if (inputMove.SqrLength() < kStillSqrInput) {
        Stand();
    } else {
        Walk(stick);
    }
    SoundSteps(_movingSpeed > kRunningStep);
    AnimateRun();
}

void PlayerMovement::Stand() {
    _movingSpeed = Lerp(_movingSpeed, 0.0f, Clock::Delta() * animBendSpeed * kBrakeRate);
    // cts is filled once the throwing has been started, so StartAttack isn't launched anew every
    // frame he stands.
    if (!GameLogic::init->pvpMode && _playerAttack->myTarget && !cts) {
        _playerAttack->StartAttack(cts.emplace().Token());
    }
}

void PlayerMovement::Walk(Vec2 stick) {
    StopAttack();
    transform->SetRotation(Quat::LookRotation({stick.x, 0.0f, stick.y}));

    const Vec3 position = transform->Position();
    // The stride of one fixed step: 0.02 seconds at a speed of 5 and a full stick give 0.1.
    // _movingSpeed holds such a length too, not a speed per second.
    const Vec3 stride = transform->Forward() * (Clock::FixedStep() * moveSpeed * inputMove.Length());
    const std::optional<Vec3> footing = NavMesh::Sample(position + stride, hitDistance, walkLayer);
    if (footing && Distance(*footing, position) >= kShortestStep) {
        _movingSpeed = Distance(*footing, position);
        _nextPos = *footing;
    } else {
        // Against a wall or off the mesh. The last point may be far away by now, if he has been pushed since.
        _movingSpeed = 0.0f;
        _nextPos = position;
    }

    RegroupAllies();
    // Goes part of the way each frame: at 60 frames a second, 30 / 60 or half of it.
    transform->SetPosition(Lerp(position, _nextPos, Clock::Delta() * kGlideRate));
}

// Measures from the place of the last regrouping, so the allies are called when he has got more
// than 4 units away from it, not every frame.
void PlayerMovement::RegroupAllies() {
    if (Distance(transform->Position(), _oldPos) <= kRegroupDistance) {
        return;
    }
    for (const Ref<NPC>& ally : GameLogic::init->myAlly) {
        if (ally) {
            ally->UpdatePosition();
        }
    }
    _oldPos = transform->Position();
}

void PlayerMovement::SoundSteps(bool heard) {
    if (heard) {
        audioSource->volume = _movingSpeed * kVolumePerStep;
    }
    // Started only if silent, or the sound would begin again every frame.
    if (heard && !audioSource->IsPlaying()) {
        audioSource->Play();
    } else if (!heard && audioSource->IsPlaying()) {
        audioSource->Stop();
    }
}

void PlayerMovement::AnimateRun() {
    if (!_playerAttack->myTarget || _movingSpeed >= kRunningStep) {
        _targetAnim = _movingSpeed * kRunPerStep;
    } else {
        // Runs down from its last value instead of jumping, and goes on below zero until he runs
        // or has no target.
        _targetAnim -= Clock::Delta() * kSquareUpRate;
    }
    anim->SetFloat(_runHash, _targetAnim);
}

void PlayerMovement::StopAttack() {
    cts.reset();
}

Task PlayerMovement::CheckObstacles() {
    while (true) {
        co_await Wait(kObstaclePeriod);
        // camTr is empty until ActivateMove. oldPlPos moves only after a cast, so slow steps add
        // up to the distance too.
        if (camTr && Distance(transform->Position(), oldPlPos) >= kObstacleRecheckDistance) {
            const Ray sight{camTr->Position(), camTr->Forward()};
            const auto obstacle = Physics::SphereCast(sight, rad, kObstacleReach, LayerMask::Of("Obstacles"));
            _outline->SetEnabled(obstacle.has_value());
            oldPlPos = transform->Position();
        }
    }
}

bool PlayerMovement::PassHitToAlly(float damage) {
    const List<Ref<NPC>>& allies = GameLogic::init->myAlly;
    // The list can hold empty references and allies without health; the first living one is taken.
    const auto guard = std::ranges::find_if(allies, [](Ref<NPC> ally) { return ally && ally->hp > 0.0f; });
    if (guard == allies.end()) {
        return false;
    }
    (*guard)->GetDmg(damage, kZero);
    return true;
}

void PlayerMovement::Die(DamageSource damageSource) {
    _activated = false;
    StopAttack();
    // Scope and TrowLogic ignore a dead fighter, so an aim under way must be ended here, or the
    // joystick would stay blocked.
    _playerAttack->CancelAim();
    Audio::Play(deathSound);
    if (GameLogic::init->pvpMode) {
        Log::Error("Player Loose in PVP");
    } else {
        GameLogic::init->e_gameOver.Raise(damageSource);
    }
    // Face or back by chance; the added one brings the back into the range.
    anim->SetInt(_hashDie, Random().Range(kOnHisFace, kOnHisBack + 1));
    _playerAttack->ResetScale(1.0f);
}

void PlayerMovement::ShowCover() {
    hpBar->UpdateHp(defensive->Condition(), true, false);
}

void PlayerMovement::SwitchBar() {
    // The bar shows only what is damaged, the cover while he is in one and otherwise himself; at
    // full health it is hidden.
    if (defensive && defensive->hp < defensive->maxHp) {
        ShowCover();
    } else if (!defensive && _player->hp < _player->maxHp) {
        ShowHealth();
    } else {
        hpBar->Hide();
    }
}

}  // namespace tolvane
