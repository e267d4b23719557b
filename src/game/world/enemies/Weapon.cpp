/*
 * Fires an enemy's gun and keeps its magazine, armour and fall. A shot takes a shell from the
 * pool, sets it at the muzzle, aims it and goes through Launch, which draws the damage and starts
 * a reload when the magazine is empty. Shoot and SniperShoot refuse while reloading is set, but
 * ShootPvP does not look at it. A gun without fx has no shell and strikes the player after a
 * delay.
 */
#include "game/world/enemies/Weapon.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/battle/Pool.h"
#include "game/core/battle/Target.h"
#include "game/core/player/PlayerMovement.h"
#include "game/ui/battle/HpBar.h"
#include "game/world/enemies/Shell.h"

namespace tolvane {
namespace {

const RegisterComponents<Weapon> registered;

constexpr Vec3 kHalfTurn{180.0f, 0.0f, 0.0f};

// What a hard run multiplies by.
constexpr float kHardDamage = 2.0f;
constexpr float kHardTimes = 0.85f;

// A gun without a muzzle.
constexpr auto kHitDelay = 500ms;
constexpr float kHitReach = 0.5f;  ///< Beyond its range.

// The impulses of a dropped gun.
constexpr float kDropLift = 3.0f;
constexpr float kDropToss = 2.0f;
constexpr int kDropSpin = 25;

}  // namespace

void Weapon::Describe(Fields& fields) {
    fields.Optional("armor", armor);
    fields.Optional("distance", distance);
    fields.Optional("delay", delay);
    fields.Optional("dmg", dmg);
    fields.Optional("spread", spread);
    fields.Optional("reloadTime", reloadTime);
    fields.Check(reloadTime > 0.0f, "reloadTime has to be above 0");
    fields.Optional("maxBulletsMagazine", maxBulletsMagazine);
    fields.Optional("fx", fx);
}

void Weapon::OnStart() {
    bulletsInMagazine = maxBulletsMagazine;
    curArmor = armor;
}

// Damage of 1 to 2 becomes 2 to 4, and a reload of 1 second becomes 0.85. A second call would
// multiply again.
void Weapon::Harden() {
    dmg = dmg * kHardDamage;
    reloadTime *= kHardTimes;
    delay *= kHardTimes;
}

// Null for a gun without a muzzle.
Ref<Transform> Weapon::GetFxTr() const {
    return fx ? fx->transform : nullptr;
}

void Weapon::Shoot(CancelToken token, Ref<NPC> /*npc*/, Ref<PlayerMovement> pl, bool accurityOff) {
    if (token.IsCancelled() || reloading) {
        return;
    }
    if (fx) {
        FireAlongBarrel(!accurityOff, false);
    } else {
        HitAfterDelay(token, pl);
    }
}

void Weapon::ShootPvP(CancelToken /*token*/, bool ally) {
    FireAlongBarrel(true, ally);
}

void Weapon::SniperShoot(CancelToken /*token*/, Vec3 endPos) {
    if (reloading) {
        return;
    }
    Shell& shell = LoadShell();
    shell.transform->LookAt(endPos);
    Launch(shell, false);
}

// Uses fx without a check, so it is only for guns with a muzzle. Shoot asks first.
Shell& Weapon::LoadShell() {
    fx->Play();
    Shell& shell = *Pool::instance->InstantiateShell();
    shell.transform->SetPosition(fx->transform->Position());
    return shell;
}

void Weapon::FireAlongBarrel(bool scatter, bool ally) {
    Shell& shell = LoadShell();
    // The muzzle looks back along the barrel, so half a turn points the shell forward.
    shell.transform->SetEulerAngles(fx->transform->EulerAngles() + kHalfTurn);
    const Vec3 angles = shell.transform->LocalEulerAngles();
    const float stray = scatter ? Random().Range(-spread, spread) : 0.0f;
    // The pitch is set to 0, so the shell leaves level, and the stray goes into the yaw alone: a
    // spread of 3 gives -3 to 3 degrees.
    shell.transform->SetLocalEulerAngles({0.0f, angles.y + stray, angles.z});
    Launch(shell, ally);
}

void Weapon::Launch(Shell& shell, bool ally) {
    shell.Activate(DrawDamage(), ally);
    // A magazine of 1 reloads after each shot.
    if (--bulletsInMagazine <= 0) {
        Reload();
    }
}

float Weapon::DrawDamage() const {
    return Random().Range(dmg.x, dmg.y);
}

Task Weapon::Reload() {
    reloading = true;
    co_await Wait(WholeMs(reloadTime));  // Takes no token: a stunned owner still gets a full magazine.
    bulletsInMagazine = maxBulletsMagazine;
    reloading = false;
}

Task Weapon::HitAfterDelay(CancelToken token, Ref<PlayerMovement> pl) {
    co_await Wait(kHitDelay, token);
    // Measured after the delay, so a player who has got away is missed: with a range of 2 he has
    // to be beyond 2.5. Owner or player may be gone by then.
    if (owner && pl &&
        Distance(owner->transform->Position(), pl->transform->Position()) <= distance + kHitReach) {
        pl->GetHit(DrawDamage(), DamageSource::shootFail);
    }
}

bool Weapon::AbsorbHit(float amount, HpBar& bar) {
    // What exceeds the armour is lost: 10 left and a hit of 15 gives -5 and the answer true. The
    // bar shows a share, so 30 of 40 is 0.75, and is not touched once the armour is spent.
    curArmor -= amount;
    if (HasArmor()) {
        bar.UpdateHp(curArmor / armor, true, false);
    }
    return !HasArmor();
}

void Weapon::Drop(Vec3 forward, Vec3 spinAxis) {
    if (dropped) {
        return;
    }
    // Keeps a second call from adding another body and collider.
    dropped = true;
    transform->SetParent(nullptr);  // Which also takes it out of its owner's outline.
    entity->SetLayer(Layer::Named("Debris"));
    const Ref<Body> body = entity->Add<Body>();
    body->AddImpulse(kUp * kDropLift + forward * kDropToss);
    body->AddAngularImpulse(spinAxis * static_cast<float>(Random().Range(-kDropSpin, kDropSpin)));
    entity->Add<BoxCollider>();
}

}  // namespace tolvane
