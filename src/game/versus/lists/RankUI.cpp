/*
 * Shows the stored rating each time it is enabled, and passes the old and new values to
 * CountRating when e_UpdateRank fires.
 */
#include "game/versus/lists/RankUI.h"

#include "game/core/data/GameData.h"
#include "game/versus/Game_Services.h"
#include "game/versus/RatingLabels.h"

namespace tolvane {
namespace {
const RegisterComponents<RankUI> registered;
}

void RankUI::Describe(Fields& fields) {
    fields.Required("textTmp", textTmp);
}

void RankUI::OnCreate() {
    GameData::init->gameServices->e_UpdateRank.Subscribe(this, &RankUI::UpdateRank);
}

void RankUI::OnEnable() {
    // Written directly, without CountRating, since there is no earlier value to start from.
    textTmp->Set(ToText(GameData::init->playerData.playerRank));
}

void RankUI::UpdateRank(int was, int now) {
    CountRating(*this, textTmp, was, now);
}

}  // namespace tolvane
