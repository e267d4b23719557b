#pragma once

#include "game/versus/Game_Services.h"
#include "game/versus/OnlineLink.h"
#include "game/versus/base/BaseWindow.h"
#include "game/versus/base/BuildingData.h"
#include "tests/game/support/WindowTest.h"

namespace tolvane {

/// A player who is far enough on to have a base.
class VersusTest : public WindowTest {
protected:
    static constexpr int kRifleman = 1;
    static constexpr int kLandMine = 31;
    static constexpr int kSandbags = 61;

    VersusTest() {
        Record().playerLevel = BaseWindow::kOpeningLevel;
        Record().playerMoney = 1000;
        Record().myBuildings.clear();
    }

    static Game_Services& Gateway() { return *Data().gameServices; }
    static TolvaneUser& Me() { return *Game_Services::LocalUser(); }
    static BaseWindow& Editor() { return *Find<BaseWindow>("Base"); }

    void OpenBase() {
        EnterMenu();
        OpenTab("BaseTab");
    }

    /// Saves the local record as it is now.
    void Upload() {
        Me().Save(OnlineLink::Client(), Gateway().Lifetime(), nullptr);
        Step(2);
    }

    /// The local record as the service holds it.
    const TolvaneUser& Stored() {
        online::OnlineUser::Load(OnlineLink::Client(), Me().id, Gateway().Lifetime(), nullptr);
        Step(2);
        return Me();
    }

    /// Taps the widget of this name inside a window.
    void TapIn(std::string_view window, std::string_view name) {
        Tap(CenterOf(*Find(window)->transform->Find(name)->entity->Get<Widget>()));
        Run(0.6s);
    }
};

}  // namespace tolvane
