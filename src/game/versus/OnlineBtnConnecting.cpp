/*
 * Sets the control's interactable flag from the connection state, once on creation and again at
 * each e_Connected event.
 */
#include "game/versus/OnlineBtnConnecting.h"

#include "game/core/data/GameData.h"
#include "game/versus/Game_Services.h"

namespace tolvane {
namespace {
const RegisterComponents<OnlineBtnConnecting> registered;
}

void OnlineBtnConnecting::Describe(Fields& fields) {
    fields.Required("selectable", selectable);
}

void OnlineBtnConnecting::OnCreate() {
    Game_Services& gateway = *GameData::init->gameServices;
    // Without this first call the control would ignore a connection made earlier.
    BtnSwitchState(gateway.connected);
    gateway.e_Connected.Subscribe(this, &OnlineBtnConnecting::BtnSwitchState);
}

}  // namespace tolvane
