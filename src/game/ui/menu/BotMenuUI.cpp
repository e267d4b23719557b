/*
 * Switches between the tab windows one after the other. ActivateBtn selects the button, starts
 * closing the current window and records the next one in `oldWin`, and OpenSelected opens whatever
 * `oldWin` holds once the closing is done.
 */
#include "game/ui/menu/BotMenuUI.h"

#include "game/core/data/GameData.h"
#include "game/ui/menu/BotBtnUI.h"
#include "game/ui/menu/Window.h"
#include "game/versus/base/BaseWindow.h"

namespace tolvane {
namespace {
const RegisterComponents<BotMenuUI> registered;
}

void BotMenuUI::Describe(Fields& fields) {
    fields.Required("btns", btns);
    fields.Required("windows", windows);
    fields.Check(btns.Count() > kMissionsTab && btns.Count() == windows.Count(),
                 "every tab needs a button and a window");
}

void BotMenuUI::OnStart() {
    for (int tab = 0; tab < btns.Count(); ++tab) {
        btns[tab]->Load(this, tab);
    }
    const GameData& data = *GameData::init;
    if (data.missions->haveFinishedMissions) {
        ActivateMark(kMissionsTab);
    }
    if (data.haveNewItems) {
        ActivateMark(kInventoryTab);
    }
    ActivateBtn(data.settings->startMenu);
}

void BotMenuUI::ActivateBtn(int num) {
    if (num == _selected) {
        return;
    }
    // Set before the button is activated, because its toggle can call back into this method, and
    // the check above then ends that call.
    _selected = num;
    btns[num]->Activate();
    if (!oldWin) {
        // The first call has no window to close, so the map's stands in, even when the map is the
        // tab being opened.
        oldWin = windows[kMapTab];
        oldWin->entity->SetActive(true);
    }
    SwitchCamera();

    // While one window is still leaving, the one that waited for it never opened and needs no closing.
    const Ref<Window> leaving = std::exchange(oldWin, windows[num]);
    // Tapping tab 1 and then tab 4 while the map is closing starts only one closing. `oldWin` is 4
    // by the time it ends, so window 1 is skipped.
    if (!std::exchange(closing, true)) {
        leaving->Activate([this] { OpenSelected(); }, false);
    }
}

void BotMenuUI::ActivateMark(int id) {
    btns[id]->ActivateMark();
}

// Other tabs leave the camera where it was.
void BotMenuUI::SwitchCamera() const {
    if (_selected == kMapTab || _selected == kBaseTab) {
        windows[kBaseTab]->entity->Get<BaseWindow>()->SwitchCam(_selected == kBaseTab ? 1 : 0);
    }
}

void BotMenuUI::OpenSelected() {
    closing = false;
    oldWin->Activate([this] { RememberTab(); }, true);
}

void BotMenuUI::RememberTab() const {
    if (_selected == kMapTab || _selected == kBaseTab) {
        GameData::init->settings->startMenu = _selected;
    }
}

}  // namespace tolvane
