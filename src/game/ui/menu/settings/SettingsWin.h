#pragma once

#include "engine/widgets/Widgets.h"
#include "game/ui/menu/Window.h"

namespace tolvane {

class SettingsBars;
class TextWindow;

/// The settings, the game's version, its two documents and its two links. Closing it saves the settings.
class SettingsWin final : public Window {
public:
    static constexpr int kPrivacyPolicy = 0;
    static constexpr int kTerms = 1;

    void Describe(Fields& fields) override;
    void Activate(Done res, bool value) override;

    /// From 0 to 2.
    void UpdateGraphic(int level);
    /// Shows one of the two documents.
    void LoadWebInfo(int id);
    void RateUs();
    void Support();

private:
    void OnCreate() override;
    void OnAppPause(bool paused) override;

    Ref<SettingsBars> bars;
    Ref<AudioSource> aSClick;
    Ref<Text> verTmp;
    Ref<TextWindow> textWindow;
    Ref<Button> privacyBtn;
    Ref<Button> termsBtn;
    Ref<Button> rateBtn;
    Ref<Button> supportBtn;

    // Each a web address, or the name of a document of the online service.
    std::string privacyAddress = "PP.txt";
    std::string termsAddress = "Terms.txt";
    // Web addresses.
    std::string storeAddress;
    std::string supportAddress;
};

}  // namespace tolvane
