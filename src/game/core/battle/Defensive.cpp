/*
 * Keeps a cover's hit points, from full to collapse, and shows them on a bar. GetHit either adds a
 * spark and shortens the bar or, once nothing is left, runs Collapse; trigger contacts tell the
 * fighter which cover he is in. A cover is listed in GameLogic's allDefs from OnStart until
 * Collapse. Hit points at or below zero mark it as down, and then neither GetHit nor UpdateHP
 * changes it any more.
 */
#include "game/core/battle/Defensive.h"

#include "engine/audio/Audio.h"
#include "game/core/battle/Explosion.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/battle/Pool.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerMovement.h"

namespace tolvane {
namespace {

const RegisterComponents<Defensive, ColliderLR> registered;

/// Barrels lie where they fall, and stay in the way.
constexpr std::string_view kBarrelClip = "Barrel";
constexpr float kSparkScatter = 0.35f;

}  // namespace

void Defensive::Describe(Fields& fields) {
    fields.Optional("maxHp", maxHp);
    // ShowHp and Condition divide by maxHp, so zero must not get through.
    fields.Check(maxHp > 0.0f, "a cover has hit points");
    fields.Required("hitPoint", hitPoint);
    fields.Required("hpBar", hpBar);
    fields.Required("hpSteps", hpSteps);
    fields.Required("col", col);
    fields.Optional("pS", pS);
    fields.Required("nmObst", nmObst);
    fields.Required("anim", anim);
    fields.Optional("animationClip", animationClip);
    fields.Optional("updateClip", updateClip);
    fields.Optional("fxID", fxID);
    fields.Optional("collapseSound", collapseSound);
    fields.Optional("updateSound", updateSound);
}

bool Defensive::GetHit(float amount) {
    // Keeps the collapse to a single time: with 30 left, a hit of 40 returns true, and the next
    // hit returns false.
    if (hp <= 0.0f) {
        return false;
    }
    hp -= amount;
    if (hp <= 0.0f) {
        Collapse();
        return true;
    }
    ShowSpark();
    ShowHp();
    return false;
}

void Defensive::UpdateHP(float percents) {
    if (hp <= 0.0f) {
        return;
    }
    hp = maxHp * percents;
    ShowHp();
    anim->Play(updateClip);
    Audio::PlayAt(updateSound, transform->Position());
}

void Defensive::OnStart() {
    hp = maxHp;
    ShowHp();
    GameLogic::init->allDefs.emplace_back(this);
}

// A visitor whose entity has no PlayerMovement changes nothing here, not even busy.
void Defensive::Shelter(Collider& visitor, bool inside) {
    const Ref<PlayerMovement> fighter = visitor.entity->Get<PlayerMovement>();
    if (hp > 0.0f && fighter) {
        fighter->InDef(inside, inside ? this : nullptr);
        busy = inside;
    }
}

void Defensive::Collapse() {
    hpSteps->SetActive(false);
    col->SetEnabled(false);
    anim->Play(animationClip);
    if (pS) {
        pS->Play();
    }
    Audio::PlayAt(collapseSound, transform->Position());
    if (animationClip != kBarrelClip) {
        nmObst->SetEnabled(false);
    }
    GameLogic::init->allDefs.Remove(Ref(this));

    // Whoever's hit it was: with the trigger off, the fighter could never leave this cover again.
    const Ref<Player> player = GameLogic::init->player;
    if (player && player->playerMovement->defensive.Get() == this) {
        player->playerMovement->InDef(false, nullptr);
    }
}

void Defensive::ShowSpark() {
    Transform& spark = *Pool::instance->InstantiateFx(fxID)->transform;
    spark.SetParent(transform);
    spark.SetPose(hitPoint->Position(), hitPoint->Rotation());
    // Added in local space after the world pose is set, so the spark shifts by up to 0.35 along
    // its parent's x and y and not along z.
    const Vec3 scatter{Random().Range(-kSparkScatter, kSparkScatter),
                       Random().Range(-kSparkScatter, kSparkScatter), 0.0f};
    spark.SetLocalPosition(spark.LocalPosition() + scatter);
}

void Defensive::ShowHp() {
    // Only the y scale changes: 25 of 100 hit points give 0.25.
    hpBar->SetLocalScale(hpBar->LocalScale().WithY(hp / maxHp));
}

}  // namespace tolvane
