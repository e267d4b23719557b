#pragma once

#include "engine/widgets/Widgets.h"
#include "game/ui/menu/Window.h"

namespace tolvane {

/// One skill on the profile panel.
class StatLine final : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<Text> nameTmp;
    Ref<Text> infoTmp;
    Ref<Button> plussBtn;
};

/// The panel in which the player chooses a nickname and spends skill points.
class PlayerProfileUI final : public Window {
public:
    void Describe(Fields& fields) override;
    /// `res` may be empty.
    void Activate(Done res, bool value) override;

    void UpdateStats();
    void UpdateStat(int id);
    void UpdatePoints();
    void UpdatePluses();
    void UpdateName(const std::string& text);
    /// Every player keeps the first avatar.
    void SelectAvatar(int /*id*/) {}

private:
    void OnCreate() override;

    void ShowPlayer();
    void SpendPoint(int id);

    Ref<InputField> nameInput;
    Ref<Image> avatarImg;
    List<Ref<StatLine>> stats;  ///< By skill.
    Ref<Entity> pointsBg;
    Ref<Text> pointsTmp;
    List<Ref<Button>> closeBtns;
    Ref<CanvasGroup> backdrop;
    Asset<AudioClip> spendSound;

    int selectedAvatar = 0;
    bool havePluses = false;
};

}  // namespace tolvane
