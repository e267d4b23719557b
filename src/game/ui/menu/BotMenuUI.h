#pragma once

#include "game/Game.h"

namespace tolvane {

class BotBtnUI;
class Window;

/// The tab bar. It keeps one window open at a time, and opens the next when the last has closed.
class BotMenuUI final : public Component {
public:
    static constexpr int kShopTab = 0;
    static constexpr int kInventoryTab = 1;
    static constexpr int kMapTab = 2;
    static constexpr int kBaseTab = 3;
    static constexpr int kMissionsTab = 4;
    static constexpr int kSettingsTab = 5;

    void Describe(Fields& fields) override;

    void ActivateBtn(int num);
    /// Shows that the tab has something new, until it is opened.
    void ActivateMark(int id);

    // By tab.
    List<Ref<BotBtnUI>> btns;
    List<Ref<Window>> windows;
    int _selected = 0;

private:
    void OnStart() override;

    void SwitchCamera() const;
    void OpenSelected();
    void RememberTab() const;

    Ref<Window> oldWin;  ///< The current window.
    bool closing = false;
};

}  // namespace tolvane
