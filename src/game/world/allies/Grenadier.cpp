/*
 * Holds what grenade-throwing soldiers have in common: the throw, the hit on the man or on his
 * cover, the fall and the pace. It decides nothing itself. A derived class picks the moment and
 * the target, and acts on what HitCover and Wound answer, since leaving a broken cover and dying
 * are left to it.
 */
#include "game/world/allies/Grenadier.h"

#include "engine/audio/Audio.h"
#include "game/core/battle/Defensive.h"
#include "game/core/battle/Pool.h"
#include "game/core/player/Granade.h"
#include "game/core/player/ProjectileMath.h"
#include "game/ui/battle/HpBar.h"

namespace tolvane {
namespace {

constexpr Animator::Key kShoot = "Shoot";
constexpr Animator::Key kHit = "Hit";
constexpr Animator::Key kDie = "Die";
constexpr Animator::Key kInDef = "inDef";

constexpr int kFalls = 2;  ///< On his face or on his back, counted from 1.

}  // namespace

void Grenadier::Describe(Fields& fields) {
    fields.Required("trowPos", trowPos);
    fields.Required("agent", agent);
    fields.Required("anim", anim);
    fields.Required("hpBar", hpBar);
    fields.Optional("hitSound", hitSound);
    fields.Optional("deathSound", deathSound);
}

void Grenadier::ThrowAt(Vec3 point, const Lob& lob) {
    anim->SetTrigger(kShoot);
    Granade& granade = *Pool::instance->InstantiateGranade(lob.grandeID);
    granade.Launch(entity, trowPos->Position(),
                   ProjectileMath::calcBallisticVelocityVector(trowPos, point, lob.elevation));
    granade.Activate(this, lob.radiusFactor, lob.damageFactor);
}

bool Grenadier::Shelters(Ref<Defensive> cover) {
    return cover && cover->hp > 0.0f;
}

// A hit that breaks the cover returns before the bar is touched, and the caller has to take him
// out of it. Otherwise his own bar shows the cover's condition in place of his health.
bool Grenadier::HitCover(Defensive& cover, float amount) {
    if (cover.GetHit(amount)) {
        return true;
    }
    hpBar->UpdateHp(cover.Condition(), true, false);
    return false;
}

void Grenadier::Flinch() {
    anim->SetTrigger(kHit);
}

bool Grenadier::Wound(float amount) {
    hp -= amount;
    if (IsAlive()) {
        hpBar->UpdateHp(Clamp01(hp / maxHp), false, false);
        Audio::PlayAt(hitSound, transform->Position());
        return false;
    }
    // The upper bound is left out, so this draws 1 or 2.
    anim->SetInt(kDie, Random().Range(1, kFalls + 1));
    agent->isStopped = true;
    hpBar->Hide();
    Audio::PlayAt(deathSound, transform->Position());
    return true;
}

void Grenadier::Crouch(bool value) {
    anim->SetBool(kInDef, value);
}

float Grenadier::Pace() const {
    // An agent whose full speed is zero counts as standing, which avoids dividing by it.
    return agent->speed > 0.0f ? agent->Velocity().Length() / agent->speed : 0.0f;
}

}  // namespace tolvane
