/*
 * Sets the menu fighter's animator to stage -1 at the start, and registers two marker components
 * without behaviour.
 */
#include "game/ui/menu/Player_InMenu.h"

namespace tolvane {
namespace {

const RegisterComponents<Player_InMenu, UIUpdater, UpdateElements> registered;

constexpr int kFreeStage = -1;

}  // namespace

void Player_InMenu::Describe(Fields& fields) {
    fields.Required("anim", anim);
}

void Player_InMenu::OnStart() {
    anim->SetInt("Stage", kFreeStage);
}

}  // namespace tolvane
