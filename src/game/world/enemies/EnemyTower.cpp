/*
 * Runs the sniper as two loops joined by cancel tokens and the flag _shootBool. CheckPlayer looks
 * once a second for a target in range and starts Shoot, which aims for a set time, fires, waits
 * out the reload and begins again. CheckPlayer keeps watching beside it; when the target is lost
 * it cancels both and leaves ResetUnit to start a new watch. The scope point trails the target,
 * and laser, shot and body follow it. Destroy cancels both loops itself, as they test hp and it
 * does not change that.
 */
#include "game/world/enemies/EnemyTower.h"

#include "engine/effects/Fracture.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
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
using SidePos = EnemyTower::SidePos;

const RegisterComponents<EnemyTower> registered;

constexpr auto kLookPeriod = 1s;
// With a weapon range of 30 he engages at 30 or nearer and lets go beyond 36, so a target pacing
// along the edge does not switch him on and off.
constexpr float kLosingRanges = 1.2f;  ///< He keeps at a target until it is this many ranges away.
constexpr float kAllyExtraRange = 2.0f;
constexpr auto kStandDownTime = 1500ms;

constexpr auto kShoulderTime = 500ms;
constexpr auto kExtraAimTime = 100ms;
constexpr auto kRestTime = 500ms;
constexpr int kScopeStray = 5;
constexpr float kAimHeight = 2.0f;
constexpr float kLeastBend = 0.3f;
constexpr float kMostBend = 0.9f;

constexpr float kBlindRadius = 5.0f;
constexpr auto kBlindPollPeriod = 200ms;

constexpr float kFieldOfFire = 60.0f;  ///< Degrees to either side.
constexpr auto kWalkTime = 750ms;
// Has to outlast kWalkTime: myActivePos changes only when the walk ends, and an aim resumed
// earlier would measure the angle from the old post and order another walk.
constexpr auto kPostChangeTime = 1s;

// The next post, by the one he is at.
constexpr std::array kClockwise{SidePos::left, SidePos::back, SidePos::forward, SidePos::right};
// Both tables are indexed in the enum's order: forward, left, right, back. Clockwise runs forward,
// left, back, right and round again, and this is the same ring backwards, so reordering SidePos
// means reordering both.
constexpr std::array kAnticlockwise{SidePos::right, SidePos::forward, SidePos::back, SidePos::left};

}  // namespace

void EnemyTower::Describe(Fields& fields) {
    Target::Describe(fields);
    fields.Check(myType != Type::venicle, "a tower is no vehicle");
    fields.Optional("myActivePos", myActivePos);
    fields.Optional("upDownModifier", upDownModifier);
    fields.Optional("offsetModifier", offsetModifier);
    fields.Optional("speedModifier", speedModifier);
    fields.Optional("rotateModifier", rotateModifier);
    fields.Optional("distance", distance);
    fields.Required("animator", animator);
    fields.Required("hpBar", hpBar);
    fields.Required("weapon", weapon);
    fields.Optional("myObstacles", myObstacles);
    fields.Required("explodeMesh", explodeMesh);
    fields.Required("ruin", ruin);
    fields.Required("dollController", dollController);
    fields.Required("enemyTr", enemyTr);
    fields.Required("scopePoint", scopePoint);
    fields.Required("lR", lR);
    fields.Required("audioContoller", audioContoller);
    fields.Required("poses", poses);
    // Post indexes `poses` without a bounds test, so the count has to be settled here.
    fields.Check(poses.size() == kClockwise.size(), "there are four posts: forward, left, right and back");
}

void EnemyTower::OnStart() {
    active = true;
    hp = maxHp;
    GameLogic::init->allDestrs.emplace_back(this);
    if (GameData::init->settings->hardMode) {
        weapon->Harden();
    }
    Target::OnStart();
    weapon->owner = this;
    enemyTr->SetPose(Post(myActivePos).Position(), Post(myActivePos).Rotation());
    DeactivateTarget();
    hpBar->Hide();
    CheckPlayer(checkToken.Renew());
    GameLogic::init->e_gameOver.Subscribe(this, &EnemyTower::GameOver);
}

void EnemyTower::DeactivateTarget() const {
    if (const Ref<CapsuleCollider> capsule = entity->Get<CapsuleCollider>()) {
        capsule->SetEnabled(false);
    }
    lR->SetEnabled(false);
}

Task EnemyTower::CheckPlayer(CancelToken token) {
    _shootBool = false;
    while (hp > 0.0f) {
        co_await Wait(kLookPeriod, token);
        const float gap =
            DistanceTo(GameLogic::init->GetClosestAlly(transform->Position(), weapon->distance, 0.0f));
        if (gap <= weapon->distance && !_shootBool) {
            Shoot(shootToken.Renew());
        } else if (gap > kLosingRanges * weapon->distance && _shootBool) {
            _shootBool = false;
            // Both tokens are cancelled before the reset and this watch returns, so that it does
            // not run on beside the one ResetUnit starts.
            checkToken.Cancel();
            shootToken.Cancel();
            ResetUnit(true);
            co_return;
        }
    }
}

Task EnemyTower::ResetUnit(bool refind) {
    animator->SetBool(kAggro, false);
    animator->SetBool(kReloading, false);
    lR->SetEnabled(false);  // Or his laser would stay on his last aim while he stands down.
    co_await Wait(kStandDownTime);
    // This task has no token, so hp is read again after the pause: he may have lost the last of it
    // meanwhile.
    if (hp > 0.0f && refind) {
        DeactivateTarget();
        CheckPlayer(checkToken.Renew());
    }
}

Task EnemyTower::Shoot(CancelToken token) {
    _shootBool = true;
    animator->SetBool(kAggro, true);
    co_await Wait(kShoulderTime, token);

    const Seconds aimTime = kExtraAimTime + WholeMs(weapon->delay);
    LoseAim();
    while (hp > 0.0f) {
        targetNpc =
            GameLogic::init->GetClosestAlly(transform->Position(), weapon->distance + kAllyExtraRange, 0.0f);
        Vec3 end;
        // Each frame adds its own scaled time, so that the aim lasts the same at any frame rate.
        for (Seconds aimed = 0s; aimed < aimTime; aimed += Seconds(Clock::Delta())) {
            const Vec3 toTarget = (QuarryPosition(targetNpc) - Post(myActivePos).Position()).Flat();
            // While the target is too near, the laser stays off and he looks again every 200 ms.
            // That time is not added to `aimed`, so the aim resumes where it stopped.
            while (DistanceTo(targetNpc) < kBlindRadius) {
                lR->SetEnabled(false);
                co_await Wait(kBlindPollPeriod, token);
            }
            // Neighbouring posts face a quarter turn apart, so their fields overlap. A target 70
            // degrees to the right is about 20 to the left of the next post's front, and he does
            // not walk straight back.
            if (Angle(Post(myActivePos).Forward(), toTarget) > kFieldOfFire) {
                ChangePost(toTarget);
                co_await Wait(kPostChangeTime, token);
            }
            end = Aim();
            co_await NextFrame(token);
        }
        co_await Fire(token, end);
    }
}

// Goes one post along the ring, so a target right behind him takes two changes. The post counts as
// changed only on arrival, when the scope is scattered afresh.
void EnemyTower::ChangePost(Vec3 toTarget) {
    const Transform& post = Post(myActivePos);
    const bool onTheRight = Dot(Cross(post.Forward(), toTarget), post.Up()) > 0.0f;
    const SidePos next = (onTheRight ? kClockwise : kAnticlockwise)[static_cast<std::size_t>(myActivePos)];
    const Vec3 place = Post(next).Position();

    lR->SetEnabled(false);
    animator->SetFloat(kSpeed, kChasing);
    enemyTr->LookAt(place);
    walk = Animate(enemyTr).Move(place, kWalkTime).Ease(Ease::Linear).OnComplete([this, next] {
        animator->SetFloat(kSpeed, kStanding);
        myActivePos = next;
        LoseAim();
    });
}

// Puts the scope point up to kScopeStray units off the target along both ground axes. Aim closes
// the gap by speedModifier a frame: 5 units at 0.1 take 50 frames.
void EnemyTower::LoseAim() {
    const auto across = static_cast<float>(Random().Range(-kScopeStray, kScopeStray));
    const auto along = static_cast<float>(Random().Range(-kScopeStray, kScopeStray));
    scopePoint->SetPosition(QuarryPosition(targetNpc) + kRight * across + kForward * along);
}

Vec3 EnemyTower::Aim() {
    const Vec3 scope = MoveTowards(scopePoint->Position(), QuarryPosition(targetNpc), speedModifier);
    scopePoint->SetPosition(scope);

    const Vec3 muzzle = weapon->GetFxTr()->Position();
    // Mirrors the muzzle through the point kAimHeight above the scope, so the line passes that
    // point halfway. With the muzzle at height 10 and the scope at 0, it passes height 2 and ends
    // at -6.
    const Vec3 end = 2.0f * (scope + kUp * kAimHeight) - muzzle;
    lR->SetEnabled(true);
    lR->SetPoints({muzzle, end});

    const Quat heading = Quat::LookRotation((scope - enemyTr->Position()).Flat());
    enemyTr->SetRotation(Slerp(enemyTr->Rotation(), heading, rotateModifier));
    // With the defaults a target 10 away gives 0.95 - 10 / 25 = 0.55. One 25 away gives -0.05,
    // which is held at 0.3.
    const float bend = offsetModifier - DistanceTo(targetNpc) / upDownModifier;
    animator->SetLayerWeight(kAimDownLayer, std::clamp(bend, kLeastBend, kMostBend));
    return end;
}

Task EnemyTower::Fire(CancelToken token, Vec3 end) {
    lR->SetEnabled(false);
    animator->SetTrigger(kShoot);
    weapon->SniperShoot(token, end);
    audioContoller->PlayShot();
    while (weapon->reloading) {
        animator->SetBool(kReloading, true);
        co_await NextFrame(token);
    }
    animator->SetBool(kReloading, false);
    co_await Wait(kRestTime, token);
}

float EnemyTower::DistanceTo(Ref<NPC> ally) const {
    return Distance(transform->Position(), QuarryPosition(ally));
}

// Does not call Destroy when hp runs out. The clamp keeps the bar from a negative share: 100 hp
// less 130 shows 0, not -0.3.
void EnemyTower::DealDmg(float dmg) {
    hp -= dmg;
    Log::Error("Dmg: ", dmg, "Hp: ", hp, " Max: ", maxHp);
    hpBar->UpdateHp(Clamp01(hp / maxHp), true, false);
}

void EnemyTower::Destroy(Vec3 blast) {
    Log::Error("Destroy: ", entity->name);
    for (const Ref<NavObstacle>& obstacle : myObstacles) {
        obstacle->SetEnabled(false);
    }
    Fracture::Shatter(explodeMesh);
    ruin->SetActive(true);
    active = false;

    checkToken.Cancel();
    shootToken.Cancel();
    walk.Kill();
    lR->SetEnabled(false);  // Or the laser would go on shining from the ruin.
    RetireBar(*hpBar);
    weapon->Remove();
    if (GameData::init->settings->useRB) {
        ActivateDoll(blast, BlastDirection(transform->Position(), blast, distance));
    }
    GameLogic::init->KillEnemy(enemyInfo);
}

void EnemyTower::ActivateDoll(Vec3 pos, Vec3 pow) {
    dollController->Collapse(animator, pos, pow);
}

}  // namespace tolvane
