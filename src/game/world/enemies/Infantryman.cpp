/*
 * Holds what enemies on foot do alike, while the derived class supplies the loops, the shield and
 * the way of dying through virtual methods. OnStart fixes the walking speed and the post, on which
 * Halt and RunHome later rely. GetDmg passes a hit to the shield or to hp, and the fatal one calls
 * the derived Die, for which Fall holds the shared steps. A stun or the player's death leads to
 * the derived resets instead.
 */
#include "game/world/enemies/Infantryman.h"

#include "engine/audio/Audio.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
#include "game/core/player/Player.h"
#include "game/ui/battle/HpBar.h"
#include "game/world/enemies/Death.h"
#include "game/world/enemies/Doll_Controller.h"
#include "game/world/enemies/GunnerPose.h"
#include "game/world/enemies/Quarry.h"
#include "game/world/enemies/Weapon.h"

namespace tolvane {
namespace {

using namespace gunner;

constexpr float kHardWalkSpeed = 1.55f;  ///< What a hard run multiplies by.

// Going back to his post.
constexpr auto kGiveUpTime = 1500ms;
constexpr auto kShortestRunHome = 1500ms;
constexpr auto kRunHomePollPeriod = 400ms;
constexpr float kRunSpeed = 10.0f;
constexpr float kAtPost = 0.4f;

}  // namespace

void Infantryman::Describe(Fields& fields) {
    Target::Describe(fields);
    fields.Required("distance", distance);
    fields.Required("weapon", weapon);
    fields.Required("meshAgent", meshAgent);
    fields.Optional("outline", outline);
    fields.Required("animator", animator);
    fields.Required("hpBar", hpBar);
    fields.Required("enemyCenter", enemyCenter);
    fields.Optional("shieldSound", shieldSound);
    fields.Optional("deathSound", deathSound);
}

void Infantryman::OnStart() {
    if (GameData::init->settings->hardMode) {
        // Comes before walkSpeed is read, so that Halt restores the hardened speed; kHardWalkSpeed
        // alone turns 4 into 6.2.
        Harden();
    }
    walkSpeed = meshAgent->speed;
    // Fits the 4.4 s clip to the weapon: a reload of 2.2 s plays it at double speed.
    animator->SetFloat(kReloadingSpeed, kReloadClipTime / weapon->reloadTime);
    Target::OnStart();

    playerMovement = GameLogic::init->player->playerMovement;
    dollController = entity->GetInChildren<Doll_Controller>();
    weapon->owner = this;
    hp = maxHp;
    DeactivateTarget();
    hpBar->Hide();

    meshAgent->Warp(GameLogic::GetClosestNavMeshPoint(transform->Position()));
    // Taken after the warp, so that his post is the spot on the navigation mesh and not where he
    // was placed.
    initPos = transform->Position();
    GameLogic::init->e_gameOver.Subscribe(this, &Infantryman::GameOver);
}

void Infantryman::Harden() {
    meshAgent->speed *= kHardWalkSpeed;
    weapon->Harden();
}

void Infantryman::Sel(bool v) {
    if (outline) {
        outline->SetEnabled(v);
    }
}

void Infantryman::Stun(Vec3 /*pos*/, float delay) {
    ResetEnemy(true, delay);
}

void Infantryman::ShowReset(bool stun) {
    Log::Error("Reset: ", entity->name);
    // Measured to the player, even if he was fighting an ally.
    animator->SetBool(kAggro, Distance(transform->Position(), QuarryPosition(nullptr)) < weapon->distance);
    animator->SetBool(kBlinded, stun);
    animator->SetBool(kReloading, false);
    Halt();
}

void Infantryman::GameOver(DamageSource /*source*/) {
    if (!IsAlive()) {
        return;
    }
    DeactivateTarget();
    if (playerMovement || targetNpc) {
        // The loops stop first, or they would go on steering him on his way home; `false` keeps
        // him from taking up his watch again.
        StopLoops();
        ResetPosition(false);
    }
}

// Takes no token, so it asks after each wait whether he still lives, as Fall switches his agent
// off. Arrival is first checked 3 s after the call, then every 0.4 s.
Task Infantryman::RunHome() {
    co_await Wait(kGiveUpTime);
    if (!IsAlive()) {
        co_return;
    }
    RunToPost();
    co_await Wait(kShortestRunHome);
    while (IsAlive() && meshAgent->RemainingDistance() > kAtPost) {
        co_await Wait(kRunHomePollPeriod);
    }
}

void Infantryman::RunToPost() {
    meshAgent->speed = kRunSpeed;
    meshAgent->angularSpeed = kWalkingAngularSpeed;
    meshAgent->SetDestination(GameLogic::GetClosestNavMeshPoint(initPos));
    animator->SetFloat(kSpeed, kRunning);
    animator->SetBool(kReloading, false);
}

void Infantryman::Halt() {
    meshAgent->SetDestination(transform->Position());
    meshAgent->speed = walkSpeed;  // Whatever he was in the middle of.
    animator->SetFloat(kSpeed, kStanding);
}

// Answers true only for the hit that kills. While the shield has armour it takes the whole hit,
// and even the one that breaks it passes nothing on: with 30 hp, a hit of 50 leaves him at 30.
bool Infantryman::GetDmg(float dmg, Vec3 fromPos) {
    if (!IsAlive()) {
        return false;
    }
    if (const Ref<Weapon> shield = Shield(); shield && shield->HasArmor()) {
        animator->SetTrigger(kTakeDmg);
        Audio::PlayAt(shieldSound, transform->Position());
        if (shield->AbsorbHit(dmg, *hpBar)) {
            DropWeapon();
        }
        return false;
    }
    hp -= dmg;
    if (IsAlive()) {
        hpBar->UpdateHp(hp / maxHp, false, false);
        animator->SetTrigger(kTakeDmg);
        return false;
    }
    Die(fromPos);
    return true;
}

void Infantryman::DropWeapon() {
    if (const Ref<Weapon> shield = Shield()) {
        shield->Drop(transform->Forward());
    }
}

void Infantryman::Fall(Vec3 fromPos, float coinDelay) {
    // The loops and a waiting reset end before the agent is switched off below, or they could
    // still give it orders.
    StopLoops();
    resetToken.Cancel();
    animator->SetBool(kBlinded, false);
    Audio::PlayAt(deathSound, transform->Position());
    RetireBar(*hpBar);
    DeactivateTarget();
    GameLogic::init->SpawnItems({}, coinDelay, enemyCenter, false);
    DropWeapon();
    // The doll is looked for among his children and may be missing; then a death pose is played
    // instead.
    if (GameData::init->settings->useRB && dollController) {
        ActivateDoll(fromPos, DeathPush(transform->Position(), fromPos, distance));
    } else {
        animator->SetInt(kDie, DeathPose(*transform, fromPos));
    }
    meshAgent->SetEnabled(false);
    GameLogic::init->KillEnemy(enemyInfo);
}

void Infantryman::ActivateDoll(Vec3 pos, Vec3 pow) {
    dollController->Collapse(animator, pos, pow);
}

}  // namespace tolvane
