/*
 * Fills a leaderboard row in two steps: ShowScore sets the place, score and a default picture at
 * once, and ShowUser adds the name and avatar when the record arrives. The stored userId ties the
 * two together.
 */
#include "game/versus/lists/UserLBPanel.h"

#include "game/core/data/GameData.h"

namespace tolvane {
namespace {
const RegisterComponents<UserLBPanel> registered;
}

void UserLBPanel::Describe(Fields& fields) {
    fields.Required("placeSprites", placeSprites);
    fields.Required("plFrame", plFrame);
    fields.Required("avaIcon", avaIcon);
    fields.Required("nameTmp", nameTmp);
    fields.Required("rankTmp", rankTmp);
    fields.Required("scoreTmp", scoreTmp);
    fields.Required("rankIcon", rankIcon);
}

void UserLBPanel::ShowScore(const online::OnlineScore& score, bool own) {
    userId = score.userId;
    entity->SetActive(true);
    plFrame->SetActive(own);
    nameTmp->SetPlain(own ? Localize("you") : score.userId);
    avaIcon->SetPicture(GameData::init->items->Avatar(0));
    scoreTmp->Set(Settings::KiloFormat(TruncateToInt(static_cast<double>(score.value))));

    const bool ranked = score.rank > 0;
    // Place 1 uses picture 0. With three pictures, place 4 is written as a number, and a rank of 0
    // becomes a dash.
    const bool onPodium = ranked && placeSprites.HasIndex(score.rank - 1);
    rankIcon->SetEnabled(onPodium);
    if (onPodium) {
        rankIcon->SetPicture(placeSprites[score.rank - 1]);
        rankTmp->Set("");
    } else {
        rankTmp->Set(ranked ? ToText(score.rank) : "-");
    }
}

void UserLBPanel::ShowUser(const TolvaneUser& user) {
    if (ToText(user.id) != userId) {
        return;
    }
    // The frame's state is how the row remembers the `own` it was given in ShowScore.
    nameTmp->SetPlain(plFrame->IsActiveSelf() ? Localize("you") : user.DisplayName());
    avaIcon->SetPicture(GameData::init->items->Avatar(user.avatarID()));
}

}  // namespace tolvane
