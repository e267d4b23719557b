/*
 * Drives the row of toggles that filter the cards. Activate ties each toggle to the window's
 * SortingBuildings by its index and selects the first. Each time the row is enabled after that, it
 * goes back to the first.
 */
#include "game/versus/base/BuildingsSwitcher.h"

#include "game/versus/base/BaseWindow.h"

namespace tolvane {
namespace {

const RegisterComponents<BuildingsSwitcher> registered;

constexpr float kRaisedHeight = 115.0f;
constexpr float kLoweredHeight = 90.0f;
constexpr auto kSwitchTime = 0.3s;

}  // namespace

void BuildingsSwitcher::Describe(Fields& fields) {
    fields.Required("toggles", toggles);
}

void BuildingsSwitcher::Activate(Ref<BaseWindow> baseWindow) {
    for (int i = 0; i < toggles.Count(); ++i) {
        toggles[i]->e_changed.Replace(this, [this, baseWindow, i](bool value) {
            SwitchToggle(value, i);
            // Only the toggle that goes on sorts the cards; the one that goes off just shrinks.
            if (value) {
                baseWindow->SortingBuildings(i);
            }
        });
    }
    ShowAll();
    activated = true;
}

void BuildingsSwitcher::OnEnable() {
    if (activated) {
        ShowAll();
    }
}

void BuildingsSwitcher::ShowAll() {
    for (int i = 0; i < toggles.Count(); ++i) {
        // Set without notice, so the callback doesn't run and the cards aren't sorted from here.
        // The tab heights therefore need the call below.
        toggles[i]->SetOnWithoutNotify(i == 0);
        SwitchToggle(i == 0, i);
    }
}

void BuildingsSwitcher::SwitchToggle(bool value, int num) {
    const Ref<Widget> tab = toggles[num]->widget;
    Animate(tab).OwnSize({tab->OwnSize().x, value ? kRaisedHeight : kLoweredHeight}, kSwitchTime);
}

}  // namespace tolvane
