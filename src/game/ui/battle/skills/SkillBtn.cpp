/*
 * Fills one card with a skill's picture and localized name and gives its button a handler for this
 * offer. On a tap the handler closes the choice first, then hands the skill to the player, and
 * only after that calls `selected`, so the caller finds the skill already added.
 */
#include "game/ui/battle/skills/SkillBtn.h"

#include "game/core/battle/GameLogic.h"
#include "game/core/data/SkillsData.h"
#include "game/core/player/Player.h"
#include "game/ui/battle/skills/SkillSelection.h"

namespace tolvane {
namespace {
const RegisterComponents<SkillBtn> registered;
}

void SkillBtn::Describe(Fields& fields) {
    fields.Required("icon", icon);
    fields.Required("disk", disk);
    fields.Required("button", button);
    fields.Required("aS", aS);
}

void SkillBtn::ActivateSkill(std::function<void()> selected, const SkillSO& skillSO,
                             Ref<SkillSelection> skillSelection) {
    icon->SetPicture(skillSO.icon);
    disk->Set(Localize(EnumName(skillSO.myType)));
    // The handler keeps the address of `skillSO`, which therefore has to outlive it.
    button->e_click.Replace(this, [this, selected = std::move(selected), skill = &skillSO, skillSelection] {
        if (!skillSelection->IsOpen()) {
            return;  // A second finger was down on this card while another was chosen.
        }
        skillSelection->HideWin(*transform);
        GameLogic::init->player->AddSkill(*skill);
        selected();
        aS->Play();
    });
}

}  // namespace tolvane
