/*
 * Runs a mine from arming to blast. Arm sets the damage and hides the warning, IsTouchedBy tells
 * whether a soldier is close enough, and ActiateMine does the rest as a coroutine: warn, wait,
 * show the blast, deal the damage and remove the entity. Soldiers are hurt in full when they
 * overlap the mine's own collider, while destructibles are hurt by distance. Victims are looked up
 * after the wait, so whoever leaves the volume in time is spared.
 */
#include "game/versus/battle/LandMine.h"

#include "engine/audio/Audio.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/battle/Explosion.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/battle/Pool.h"
#include "game/core/player/PlayerMovement.h"
#include "game/versus/battle/NPC_pvp.h"
#include "game/versus/battle/PlayerAI.h"

namespace tolvane {
namespace {

const RegisterComponents<LandMine> registered;

constexpr auto kLingerTime = 1s;
constexpr Vec3 kLookingDown{90.0f, 0.0f, 0.0f};

}  // namespace

void LandMine::Describe(Fields& fields) {
    fields.Required("decalProjector", decalProjector);
    fields.Required("exlosionTr", exlosionTr);
    fields.Required("exlosionDistance", exlosionDistance);
    fields.Required("exlosionDelay", exlosionDelay);
    fields.Optional("exlosionDmg", exlosionDmg);
    fields.Optional("myCollider", myCollider);
    fields.Required("mR", mR);
    fields.Optional("warningSound", warningSound);
    fields.Optional("blastSound", blastSound);
}

void LandMine::OnCreate() {
    // Settled once here, as IsTouchedBy reads it on each call to choose between a plain distance
    // and the box.
    checkBoxCollider = static_cast<bool>(myCollider.As<BoxCollider>());
}

void LandMine::Arm(int dmg, bool visible) {
    exlosionDmg = dmg;
    Show(visible, false);
    // A box's blast keeps to the world's axes however the mine was turned, so its warning does too.
    decalProjector->transform->SetEulerAngles(kLookingDown);
}

void LandMine::Show(bool mesh, bool warning) {
    mR->SetEnabled(mesh);
    decalProjector->SetEnabled(warning);
}

bool LandMine::IsTouchedBy(Ref<Collider> soldier) const {
    if (!checkBoxCollider) {
        return Distance(soldier->transform->Position(), transform->Position()) < exlosionDistance;
    }
    // This is asked every frame, and an overlap is only worth its cost when he is near.
    const Vec3 center = myCollider->WorldBounds().Center();
    // No point of the box lies further from its centre than this. A box of 2 by 1 by 2 has a
    // diagonal of 3, so beyond 1.5 he cannot touch it and the overlap is skipped.
    const float halfDiagonal = myCollider.As<BoxCollider>()->Size().Length() / 2.0f;
    return Distance(soldier->ClosestPoint(center), center) <= halfDiagonal && InsideBox(soldier);
}

List<Ref<Collider>> LandMine::CheckUnits() const {
    if (!myCollider) {
        Log::Error("Collider reference is not set.");
        return {};
    }
    const Vec3 center = myCollider->WorldBounds().Center();
    if (const Ref<SphereCollider> sphere = myCollider.As<SphereCollider>()) {
        return Physics::OverlapSphere(center, sphere->Radius());
    }
    if (const Ref<BoxCollider> box = myCollider.As<BoxCollider>()) {
        // The overlap takes half the size: a box of 4 by 2 by 4 is passed as 2, 1, 2.
        return Physics::OverlapBox(center, box->Size() / 2.0f);
    }
    Log::Error("Unsupported collider type. Only SphereCollider and BoxCollider are supported.");
    return {};
}

Task LandMine::ActiateMine() {
    if (used) {
        co_return;
    }
    // Set before the first wait, so a second call during the warning returns at once.
    used = true;
    Show(true, true);
    Audio::PlayAt(warningSound, transform->Position());
    co_await Wait(WholeMs(exlosionDelay));

    Show(false, false);
    ShowBlast();
    for (const Ref<Collider>& contact : CheckUnits()) {
        Hurt(*contact->entity);
    }
    HurtDestructibles();
    entity->Destroy(kLingerTime);
}

void LandMine::ShowBlast() const {
    Transform& blast = *Pool::instance->InstantiateFx(Explosion::kBlast)->transform;
    blast.SetPose(exlosionTr->Position(), exlosionTr->Rotation());
    blast.SetLocalScale(exlosionTr->LocalScale());
    Audio::PlayAt(blastSound, transform->Position());
}

void LandMine::Hurt(const Entity& victim) const {
    Log::Error("Contact: ", victim.name, " Dmg: ", exlosionDmg);
    const auto damage = static_cast<float>(exlosionDmg);
    // One branch at most runs, so a victim is hurt through the first of these components it has.
    if (const Ref<PlayerAI> opponent = victim.Get<PlayerAI>()) {
        opponent->GetDmg(damage, transform->Position());
    } else if (const Ref<NPC_pvp> unit = victim.Get<NPC_pvp>()) {
        unit->GetDmg(damage, transform->Position());
    } else if (const Ref<PlayerMovement> fighter = victim.Get<PlayerMovement>()) {
        fighter->GetHit(damage, DamageSource::abilityFail);
    }
}

void LandMine::HurtDestructibles() const {
    const List<Ref<IDestoyable>> destructibles = GameLogic::init->allDestrs;
    for (const Ref<IDestoyable>& destructible : destructibles) {
        // A null entry or a missing transform counts as infinitely far, which fails the test below
        // and keeps DealDmg from being called on null.
        const Ref<Transform> place = destructible ? destructible->myTr() : nullptr;
        const float distance = place ? Distance(place->Position(), transform->Position()) : kInfinity;
        if (distance < exlosionDistance) {
            // Divided by the distance but never by less than 1: 100 damage is 25 at 4 units and
            // still 100 at half a unit.
            destructible->DealDmg(static_cast<float>(exlosionDmg) / std::max(distance, 1.0f));
        }
    }
}

}  // namespace tolvane
