/*
 * Fills one player's half of the versus screen. Load writes the name, rating and picture and
 * blanks the change; ShowChange later writes the signed change and hands back the tween that
 * counts the rating from the old value to the new.
 */
#include "game/versus/match/PvpPlayerInfoUI.h"

#include "game/core/data/GameData.h"
#include "game/versus/Game_Services.h"
#include "game/versus/RatingLabels.h"

namespace tolvane {
namespace {

const RegisterComponents<PvpPlayerInfoUI> registered;

constexpr auto kPunchTime = 0.4s;

}  // namespace

void PvpPlayerInfoUI::Describe(Fields& fields) {
    fields.Required("plNameTmp", plNameTmp);
    fields.Required("playerInfoTmp", playerInfoTmp);
    fields.Required("scoreTmp", scoreTmp);
    fields.Required("playerImg", playerImg);
}

void PvpPlayerInfoUI::Load(const TolvaneUser& user) {
    const std::shared_ptr<TolvaneUser> local = Game_Services::LocalUser();
    plNameTmp->SetPlain(local && local->id == user.id ? "You" : user.DisplayName());
    playerInfoTmp->Set(ToText(user.rating()));
    scoreTmp->Set("");
    playerImg->SetPicture(GameData::init->items->Avatar(user.avatarID()));
}

Tween PvpPlayerInfoUI::ShowChange(int was, int now, Seconds punchDelay) {
    const Settings& settings = *GameData::init->settings;
    // Widened before the subtraction, so that two ratings far apart can't overflow an int. From
    // 1200 to 1185 it shows -15.
    scoreTmp->Set(SignedText(std::int64_t{now} - was));
    scoreTmp->color = was < now ? settings.good : settings.bad;
    Animate(scoreTmp->transform).PunchScale(kUp, kPunchTime).Delay(punchDelay);
    return CountRating(*this, playerInfoTmp, was, now);
}

}  // namespace tolvane
