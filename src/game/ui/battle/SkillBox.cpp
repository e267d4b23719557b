/*
 * Opens the skill selection when the box gives its contents. The box counts as collected at once,
 * while _skillSelected waits for the choice.
 */
#include "game/ui/battle/SkillBox.h"

#include "game/ui/battle/GUI.h"
#include "game/ui/battle/skills/SkillSelection.h"

namespace tolvane {
namespace {
const RegisterComponents<SkillBox> registered;
}

void SkillBox::Describe(Fields& fields) {
    CaptureBox::Describe(fields);
    fields.Required("sphereCol", sphereCol);
    fields.Optional("steps", steps);
}

void SkillBox::AddSkill() {
    GUI::inst->skillSelection->ActivateWindow([box = Ref<SkillBox>(this)] {
        // The box may be gone by the time the choice is made.
        if (box) {
            box->_skillSelected = true;
        }
    });
    collected = true;
    interestArea.active = false;
}

}  // namespace tolvane
