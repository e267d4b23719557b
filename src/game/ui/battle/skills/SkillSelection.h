#pragma once

#include "game/ui/battle/skills/SkillBtn.h"

namespace tolvane {

/// Offers three skills, and freezes the battle until one is chosen.
class SkillSelection final : public Component {
public:
    void Describe(Fields& fields) override;

    /// `skSel` runs when a skill has been chosen.
    void ActivateWindow(const std::function<void()>& skSel);
    /// Lets the battle go on, and clears the cards away after `tr`, the chosen one, has shaken.
    void HideWin(Transform& tr);
    /// From its opening until a skill is chosen.
    bool IsOpen() const { return entity->IsActiveSelf() && group->takesTouches; }

private:
    void OnCreate() override;

    void Freeze();
    Tween MoveCard(const SkillBtn& card, float y, Seconds duration);

    List<Ref<SkillBtn>> btns;
    Ref<Image> backGround;
    Ref<Text> title;
    Ref<CanvasGroup> group;  ///< Of the whole window.
    Ref<AudioSource> aS;
    Ref<Button> clickBtn;  ///< Covers the cards while they come in.
    Color baseColor;
    Sequence animation;
};

}  // namespace tolvane
