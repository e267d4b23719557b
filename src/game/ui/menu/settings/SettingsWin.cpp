/*
 * Opens the settings, saves them, and leads to the legal texts, the store and the support chat.
 * The bars show the settings themselves; this window opens and closes them, and saves when it
 * closes or the app is paused. OnCreate ties the four buttons to their actions, and each action
 * plays the click.
 */
#include "game/ui/menu/settings/SettingsWin.h"

#include "engine/platform/Platform.h"
#include "game/core/data/GameData.h"
#include "game/ui/common/SettingsBars.h"
#include "game/ui/menu/settings/TextWindow.h"

namespace tolvane {
namespace {
const RegisterComponents<SettingsWin> registered;
}

void SettingsWin::Describe(Fields& fields) {
    Window::Describe(fields);
    fields.Required("bars", bars);
    fields.Required("aSClick", aSClick);
    fields.Required("verTmp", verTmp);
    fields.Required("textWindow", textWindow);
    fields.Required("privacyBtn", privacyBtn);
    fields.Required("termsBtn", termsBtn);
    fields.Required("rateBtn", rateBtn);
    fields.Required("supportBtn", supportBtn);
    fields.Optional("privacyAddress", privacyAddress);
    fields.Optional("termsAddress", termsAddress);
    fields.Required("storeAddress", storeAddress);
    fields.Required("supportAddress", supportAddress);
    // These two go straight to Platform::OpenLink. The privacy and terms addresses are optional
    // and go to the text window instead, so this check leaves them out.
    fields.Check(IsWebAddress(storeAddress) && IsWebAddress(supportAddress),
                 "the store and the support chat need http or https addresses");
}

void SettingsWin::OnCreate() {
    privacyBtn->e_click.Subscribe(this, [this] { LoadWebInfo(kPrivacyPolicy); });
    termsBtn->e_click.Subscribe(this, [this] { LoadWebInfo(kTerms); });
    rateBtn->e_click.Subscribe(this, &SettingsWin::RateUs);
    supportBtn->e_click.Subscribe(this, &SettingsWin::Support);
    Window::OnCreate();
}

void SettingsWin::OnAppPause(bool paused) {
    // A player who leaves the game from here never closes the window.
    if (paused) {
        GameData::init->SaveSettings();
    }
}

void SettingsWin::Activate(Done res, bool value) {
    if (value) {
        bars->Open();
        verTmp->Set(Concat(Localize("ver"), ":", Platform::Version()));
    } else {
        bars->Close();
        // Saves at each closing, whether or not a setting was changed.
        GameData::init->SaveSettings();
    }
    Slide(std::move(res), value);
}

void SettingsWin::UpdateGraphic(int level) {
    bars->UpdateGraphic(level);
}

void SettingsWin::LoadWebInfo(int id) {
    aSClick->Play();
    // Another id gets the click sound and nothing else. Past this test, an id that isn't kTerms
    // can only be kPrivacyPolicy, so one comparison is enough to choose the address.
    if (id == kPrivacyPolicy || id == kTerms) {
        textWindow->Activate(id == kTerms ? termsAddress : privacyAddress);
    }
}

void SettingsWin::RateUs() {
    aSClick->Play();
    Platform::OpenLink(storeAddress);
}

void SettingsWin::Support() {
    Platform::OpenLink(supportAddress);
    aSClick->Play();
}

}  // namespace tolvane
