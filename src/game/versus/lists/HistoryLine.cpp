/*
 * Fills one row from a fight record and, for a negative score, offers a revenge that starts from
 * the rewarded ad's callback.
 */
#include "game/versus/lists/HistoryLine.h"

#include "game/core/data/GameData.h"
#include "game/versus/Game_Services.h"
#include "game/versus/RatingLabels.h"

namespace tolvane {
namespace {
const RegisterComponents<HistoryLine> registered;
}

void HistoryLine::Describe(Fields& fields) {
    fields.Required("enemyName", enemyName);
    fields.Required("scoreTmp", scoreTmp);
    fields.Required("outcomeImg", outcomeImg);
    fields.Required("btn", btn);
    fields.Required("wonSprite", wonSprite);
    fields.Required("lostSprite", lostSprite);
}

void HistoryLine::Show(const Fight& fight, Color scoreColor) {
    entity->SetActive(true);
    enemyName->SetPlain(fight.playerName);
    scoreTmp->Set(SignedText(fight.score));
    scoreTmp->color = scoreColor;
    outcomeImg->SetPicture(fight.score > 0 ? wonSprite : lostSprite);
    // A score of 0 gets the lost picture but no button.
    btn->entity->SetActive(fight.score < 0);
    // Rows are reused, so the handler of the fight shown before is replaced. The id is copied
    // because the click comes later.
    btn->e_click.Replace(this, [enemyID = fight.playerID] {
        GameData::init->ads->ShowRewarded([enemyID] {
            Log::Error("Press Btn");
            GameData::init->gameServices->Revenge(enemyID);
        });
    });
}

}  // namespace tolvane
