#pragma once

#include "engine/widgets/controls/Toggle.h"
#include "game/ui/battle/skills/SkillLine.h"
#include "game/ui/menu/Window.h"

namespace tolvane {

class SettingsBars;

/// Stops a campaign battle, and shows the skills gathered in it and the quick settings. A versus battle goes
/// on behind it.
class PauseGameWin final : public Window {
public:
    void Describe(Fields& fields) override;

    /// Only lists the skills. It never calls `res`.
    void Activate(Done res, bool value) override;

    void ShowPauseMenu(bool show);
    /// Opens it from any state, for when the player comes back to the game.
    void ShowPauseMenuInstant();
    /// Shows the settings in the place of the skills, or the skills again.
    void ShowSettingsMenu(bool value);
    void UpdateGraphic(int level);

    List<Ref<SkillLine>> lines;  ///< One for each kind of skill, while it is open.

private:
    void OnCreate() override;

    Task ShowPauseMenuAsync(bool show);
    void HoldFighter(bool hold);
    void ClearLines();

    Template<SkillUI> skillUI;
    Template<SkillLine> skillLine;
    Ref<Widget> skillsTr;
    Ref<Entity> skillsPanel;
    Ref<Entity> noSkillsHint;
    Ref<SettingsBars> settingsBars;
    Ref<Toggle> skillsTab;
    Ref<Toggle> settingsTab;
    Ref<Button> resumeBtn;
    Ref<Button> closeBtn;

    bool holdsFighter = false;  ///< It took his movement, and so may give it back.
};

}  // namespace tolvane
