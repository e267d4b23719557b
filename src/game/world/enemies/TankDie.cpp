#include "game/world/enemies/TankDie.h"

#include "game/world/enemies/Doll_Controller.h"

namespace tolvane {
namespace {

const RegisterComponents<PanzerDie, GrilleDie> registered;

constexpr float kEjectImpulse = 90.0f;

}  // namespace

void PanzerDie::Describe(Fields& fields) {
    fields.Required("fx", fx);
}

void PanzerDie::ActivateDie() {
    fx->SetActive(true);
}

void GrilleDie::Describe(Fields& fields) {
    fields.Required("enemyDoll", enemyDoll);
    fields.Required("anim", anim);
    fields.Required("fx", fx);
}

void GrilleDie::ActivateDie() {
    anim->SetEnabled(false);
    enemyDoll->ActivateRB(enemyDoll->transform->Position(), kUp * kEjectImpulse, false);
    fx->SetActive(true);
}

}  // namespace tolvane
