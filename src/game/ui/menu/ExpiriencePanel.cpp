/*
 * Counts the experience text and bar up or down to the player's current value, while the level
 * changes at once.
 */
#include "game/ui/menu/ExpiriencePanel.h"

#include "game/core/data/GameData.h"
#include "game/ui/common/Counting.h"

namespace tolvane {
namespace {
const RegisterComponents<ExpiriencePanel> registered;
}

void ExpiriencePanel::Describe(Fields& fields) {
    fields.Required("expTmp", expTmp);
    fields.Required("levelTmp", levelTmp);
    fields.Required("bar", bar);
    fields.Optional("updateTime", updateTime);
}

void ExpiriencePanel::UpdateExpirience() {
    _tw.Kill();
    const PlayerData& record = GameData::init->playerData;
    levelTmp->Set(ToText(record.playerLevel));
    const int required = GameData::init->ReqExp(record.playerLevel);
    _tw = TweenCount(this, lastExpirience, record.playerExp, updateTime, [this, required](int experience) {
        // Kept at each step, so that an update which kills this count goes on from the number on
        // show.
        lastExpirience = experience;
        expTmp->Set(Concat(experience, "/", required));
        // Both are cast first, since whole-number division would give 0 for 30 of 120 instead of
        // 0.25.
        bar->SetValue(static_cast<float>(experience) / static_cast<float>(required));
    });
}

}  // namespace tolvane
