/*
 * Shows the player's name, picture and skills, and lets skill points be spent. Activate fills the
 * panel when it opens and sends the name when it closes, while UpdateName also sends it after each
 * edit. A spent point changes the player data, saves it, and then refreshes only the texts
 * concerned. havePluses remembers whether the plus buttons are showing, so that all the lines are
 * redone only when that changes.
 */
#include "game/versus/lists/PlayerProfileUI.h"

#include "engine/audio/Audio.h"
#include "game/core/data/GameData.h"
#include "game/versus/Game_Services.h"

namespace tolvane {
namespace {

const RegisterComponents<StatLine, PlayerProfileUI> registered;

constexpr auto kFadeTime = 0.3s;

PlayerData& Record() {
    return GameData::init->playerData;
}

}  // namespace

void StatLine::Describe(Fields& fields) {
    fields.Required("nameTmp", nameTmp);
    fields.Required("infoTmp", infoTmp);
    fields.Required("plussBtn", plussBtn);
}

void PlayerProfileUI::Describe(Fields& fields) {
    Window::Describe(fields);
    fields.Required("nameInput", nameInput);
    fields.Required("avatarImg", avatarImg);
    fields.Required("stats", stats);
    // A line's position is its index into playerSkills, so a line past the last slot would have no
    // skill to read.
    fields.Check(stats.Count() <= PlayerData::kSkillSlots, "there are more lines than skills");
    fields.Required("pointsBg", pointsBg);
    fields.Required("pointsTmp", pointsTmp);
    fields.Required("closeBtns", closeBtns);
    fields.Required("backdrop", backdrop);
    fields.Optional("spendSound", spendSound);
}

void PlayerProfileUI::OnCreate() {
    nameInput->e_endEdit.Subscribe(this, &PlayerProfileUI::UpdateName);
    for (const Ref<Button>& button : closeBtns) {
        button->e_click.Subscribe(this, [this] { Activate({}, false); });
    }
    Window::OnCreate();
}

void PlayerProfileUI::Activate(Done res, bool value) {
    if (value) {
        ShowPlayer();
    } else {
        // Closing sends whatever the field holds, edited or not, and ignores the result.
        GameData::init->gameServices->UpdateAvatarNick(
            this, [](bool) {}, selectedAvatar, nameInput->Get());
    }
    Slide(std::move(res), value);
    Animate(backdrop).Fade(value ? 1.0f : 0.0f, kFadeTime);
}

void PlayerProfileUI::ShowPlayer() {
    // Has to match what UpdateStats is about to show, since UpdatePluses later compares against
    // it.
    havePluses = Record().playerPoints > 0;
    UpdateStats();
    UpdatePoints();
    const std::shared_ptr<TolvaneUser> player = Game_Services::LocalUser();
    if (player) {
        nameInput->Set(player->DisplayName());
    }
    avatarImg->SetPicture(GameData::init->items->Avatar(player ? player->avatarID() : 0));
}

void PlayerProfileUI::UpdateName(const std::string& text) {
    // The field shows the login until there is a nickname, and a login never goes into the log.
    const std::shared_ptr<TolvaneUser> player = Game_Services::LocalUser();
    const bool holdsLogin = player && text.find(player->userName) != std::string::npos;
    Log::Error("Upd Name: ", holdsLogin ? ToText(player->id) : text);
    GameData::init->gameServices->UpdateAvatarNick(
        this, [](bool success) { Log::Error(success ? "Nick Updated" : "Nick Update Error"); }, 0, text);
}

void PlayerProfileUI::UpdatePoints() {
    pointsBg->SetActive(Record().playerPoints > 0);
    pointsTmp->Set(ToText(Record().playerPoints));
}

void PlayerProfileUI::UpdateStats() {
    for (int id = 0; id < stats.Count(); ++id) {
        const StatLine& line = *stats[id];
        UpdateStat(id);
        line.infoTmp->Set(Localize(Concat("stat_info_", id)));
        line.plussBtn->entity->SetActive(Record().playerPoints > 0);
        // UpdateStats runs many times on the same lines; adding a handler each time would make one
        // click spend several points.
        line.plussBtn->e_click.Replace(this, [this, id] { SpendPoint(id); });
    }
}

void PlayerProfileUI::UpdateStat(int id) {
    stats[id]->nameTmp->Set(Localize(Concat("stat_", id), Record().playerSkills.at(id)));
}

void PlayerProfileUI::UpdatePluses() {
    // Going from 5 points to 4 changes nothing here; going from 1 to 0 flips the flag and hides
    // every plus.
    if (havePluses != (Record().playerPoints > 0)) {
        havePluses = !havePluses;
        UpdateStats();
    }
}

void PlayerProfileUI::SpendPoint(int id) {
    if (Record().playerPoints <= 0) {
        return;
    }
    --Record().playerPoints;
    int& level = Record().playerSkills.at(id);
    // A level at the top of the int range stays there instead of overflowing.
    level = SaturatingAdd(level, 1);
    // Saved after both changes, so the stored data never has the point taken without the level
    // raised.
    GameData::init->SaveData();
    Audio::Play(spendSound);
    UpdatePoints();
    UpdateStat(id);
    UpdatePluses();
}

}  // namespace tolvane
