/*
 * Registers the skill icon and the skill line as components and binds their required fields by
 * name.
 */
#include "game/ui/battle/skills/SkillLine.h"

namespace tolvane {
namespace {
const RegisterComponents<SkillUI, SkillLine> registered;
}

void SkillUI::Describe(Fields& fields) {
    fields.Required("icon", icon);
}

void SkillLine::Describe(Fields& fields) {
    fields.Required("iconsTr", iconsTr);
    fields.Required("distTmp", distTmp);
}

}  // namespace tolvane
