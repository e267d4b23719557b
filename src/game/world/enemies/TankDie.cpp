/*
 * Plays a vehicle's end by shattering its body and switching on an effect, and a self-propelled
 * gun throws out its crewman before that.
 */
#include "game/world/enemies/TankDie.h"

#include "engine/effects/Fracture.h"
#include "game/world/enemies/Doll_Controller.h"

namespace tolvane {
namespace {

const RegisterComponents<PanzerDie, GrilleDie> registered;

constexpr float kEjectImpulse = 90.0f;

}  // namespace

void PanzerDie::Describe(Fields& fields) {
    fields.Required("body", body);
    fields.Required("fx", fx);
}

void PanzerDie::ActivateDie() {
    Fracture::Shatter(body);
    fx->SetActive(true);
}

void GrilleDie::Describe(Fields& fields) {
    PanzerDie::Describe(fields);
    fields.Required("enemyDoll", enemyDoll);
    fields.Required("anim", anim);
}

void GrilleDie::ActivateDie() {
    // Off before the doll turns physical, or the animation would go on posing him against the
    // impulse.
    anim->SetEnabled(false);
    enemyDoll->ActivateRB(enemyDoll->transform->Position(), kUp * kEjectImpulse, false);
    PanzerDie::ActivateDie();
}

}  // namespace tolvane
