/*
 * Opens and closes the pause menu. ShowPauseMenu takes the fighter's movement or gives it back,
 * and ShowPauseMenuAsync then shows or hides the window and, one frame later, sets the time scale.
 * Each opening builds the skill lines anew from the player's skills, and closing destroys them.
 */
#include "game/ui/battle/PauseGameWin.h"

#include <map>

#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerMovement.h"
#include "game/ui/battle/Presentation.h"
#include "game/ui/common/SettingsBars.h"

namespace tolvane {
namespace {

const RegisterComponents<PauseGameWin> registered;

using SkillType = SkillSO::SkillType;
using SkillGroup = List<const SkillSO*>;

/// Regeneration heals this much less a second than its power says.
constexpr float kRegenDivisor = 10.0f;

/// The largest group first, and equal ones in the order of their kinds.
List<SkillGroup> GroupByKind(const List<const SkillSO*>& skills) {
    // The map puts the kinds in the order of SkillType, and the stable sort keeps that order among
    // groups of one size. No group is ever empty, so Activate may take its front.
    std::map<SkillType, SkillGroup> byKind;
    for (const SkillSO* skill : skills) {
        byKind[skill->myType].push_back(skill);
    }
    List<SkillGroup> groups;
    for (auto& [kind, group] : byKind) {
        groups.push_back(std::move(group));
    }
    std::ranges::stable_sort(groups, std::greater{}, &SkillGroup::Count);
    return groups;
}

// With a levelSkillPower of 0.25, two skills of a kind give a power of 0.5, shown as 50%. For
// RegenHP and a maxHp of 200 it is 0.5 / 10 * 200 = 10 hp. RecoveryHP and Money show their name
// alone.
std::string EffectOf(SkillType kind, int count) {
    const float power = static_cast<float>(count) * GameData::init->settings->levelSkillPower;
    switch (kind) {
        case SkillType::RegenHP:
            return Concat(power / kRegenDivisor * GameLogic::init->player->maxHp, " hp persecond");
        case SkillType::RecoveryHP:
        case SkillType::Money: return {};
        default: return Concat(Localize("incrBy"), " ", power * 100.0f, "%");
    }
}

}  // namespace

void PauseGameWin::Describe(Fields& fields) {
    Window::Describe(fields);
    fields.Required("skillUI", skillUI);
    fields.Required("skillLine", skillLine);
    fields.Required("skillsTr", skillsTr);
    fields.Required("skillsPanel", skillsPanel);
    fields.Required("noSkillsHint", noSkillsHint);
    fields.Required("settingsBars", settingsBars);
    fields.Required("skillsTab", skillsTab);
    fields.Required("settingsTab", settingsTab);
    fields.Required("resumeBtn", resumeBtn);
    fields.Required("closeBtn", closeBtn);
}

void PauseGameWin::OnCreate() {
    // Unlike other windows it does not hide itself: it is created by being opened.
    for (const Ref<Button>& button : {resumeBtn, closeBtn}) {
        button->e_click.Subscribe(this, [this] { ShowPauseMenu(false); });
    }
    settingsTab->e_changed.Subscribe(this, &PauseGameWin::ShowSettingsMenu);
}

void PauseGameWin::Activate(Done /*res*/, bool /*value*/) {
    ClearLines();
    for (const SkillGroup& group : GroupByKind(GameLogic::init->player->mySkills)) {
        const SkillSO& first = *group.front();
        const Ref<SkillLine> line = lines.emplace_back(skillLine.Spawn(skillsTr->transform));
        for (int i = 0; i < group.Count(); ++i) {
            skillUI.Spawn(line->iconsTr)->LoadInfo(first);
        }
        line->distTmp->Set(
            Concat(Localize(EnumName(first.myType)), " ", EffectOf(first.myType, group.Count())));
    }
    noSkillsHint->SetActive(lines.empty());
}

void PauseGameWin::ShowPauseMenu(bool show) {
    HoldFighter(show);
    ShowPauseMenuAsync(show);
}

void PauseGameWin::ShowPauseMenuInstant() {
    Clock::SetScale(1.0f);
    ShowPauseMenuAsync(true);
}

Task PauseGameWin::ShowPauseMenuAsync(bool show) {
    Log::Error("ActivatePause");
    if (show) {
        ShowOnTop(*entity);
        Activate({}, true);
    } else {
        // The tab goes back to the skills while the window is still active, so that the next
        // opening does not begin with the settings.
        skillsTab->SetOn(true);
        entity->SetActive(false);
        ClearLines();
    }
    skillsTr->RebuildLayout();
    co_await NextFrame();
    // In a versus battle the scale stays at 1 even while the menu is open.
    Clock::SetScale(show && !GameLogic::init->pvpMode ? 0.0f : 1.0f);
}

void PauseGameWin::HoldFighter(bool hold) {
    const Player& fighter = *GameLogic::init->player;
    bool& mayMove = fighter.playerMovement->_activated;
    if (hold) {
        // A second call finds the movement already off, and the old claim has to survive it. If
        // something else had stopped him before the menu opened, no claim is made, and closing
        // leaves him stopped.
        holdsFighter = std::exchange(mayMove, false) || holdsFighter;
    } else if (std::exchange(holdsFighter, false) && fighter.IsAlive()) {
        mayMove = true;
    }
}

void PauseGameWin::ClearLines() {
    // The list is emptied before the first line is destroyed, so it never holds a destroyed one.
    for (const Ref<SkillLine>& line : std::exchange(lines, {})) {
        line->entity->Destroy();
    }
}

void PauseGameWin::ShowSettingsMenu(bool value) {
    skillsPanel->SetActive(!value);
    settingsBars->entity->SetActive(value);
    if (!value) {
        settingsBars->Close();
        return;
    }
    if (aS) {
        aS->Play();
    }
    settingsBars->Open();
}

void PauseGameWin::UpdateGraphic(int level) {
    settingsBars->UpdateGraphic(level);
}

}  // namespace tolvane
