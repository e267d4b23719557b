/*
 * Fills a mission card from its slot, and pays and replaces the mission when the button is tapped.
 * LoadMission resets the card and hands over to Show, which also arms the button for Collect.
 * Collect refills the slot, pays and starts TurnOver, which fades the card out, calls Show for the
 * next mission and fades it in.
 */
#include "game/ui/menu/missions/MissionUI.h"

#include "game/core/data/GameData.h"
#include "game/ui/menu/missions/MissionsWin.h"

namespace tolvane {
namespace {

const RegisterComponents<MissionUI> registered;

constexpr float kFillMargin = 4.0f;
constexpr float kDrainedFillWidth = 30.0f;
constexpr Seconds kStepTime = 0.5s;

}  // namespace

void MissionUI::Describe(Fields& fields) {
    fields.Required("progressRt", progressRt);
    fields.Required("progressBG", progressBG);
    fields.Required("progressTmp", progressTmp);
    fields.Required("nameTmp", nameTmp);
    fields.Required("btnTmp", btnTmp);
    fields.Required("rewardTmp", rewardTmp);
    fields.Required("btn", btn);
    fields.Required("rewardImg", rewardImg);
    fields.Required("goldIcon", goldIcon);
    fields.Required("moneyIcon", moneyIcon);
    fields.Required("kindImg", kindImg);
    fields.Required("kindIcons", kindIcons);
    fields.Required("group", group);
    fields.Required("mainImg", mainImg);
    fields.Required("activeColor", activeColor);
    fields.Required("shiny", shiny);
    fields.Required("unfinished", unfinished);
}

void MissionUI::LoadMission(const MissionData& data, const Mission* mission, Ref<MissionsWin> win) {
    // A turn may be halfway, with the card faded and the bar shrinking. Left alone, it would later
    // write its own mission over this one.
    turning.Stop();
    Animate(group).KillAll();
    Animate(progressRt).KillAll();
    group->alpha = 1.0f;
    entity->SetActive(mission != nullptr);
    if (mission) {
        Show(data, *mission, win);
    }
}

void MissionUI::Show(const MissionData& data, const Mission& mission, Ref<MissionsWin> win) {
    const float progress = Clamp01(data.missionProgress);
    const bool finished = progress >= 1.0f;
    ShowReward(true);
    ShowFill(progress);
    kindImg->SetPicture(kindIcons[static_cast<int>(mission.myType)]);
    nameTmp->Set(Localize(ToText(mission.myType), mission.coundReq));
    progressTmp->Set(Concat(Fixed(progress * static_cast<float>(mission.coundReq)), "/", mission.coundReq));
    mainImg->color = finished ? activeColor : kWhite;
    shiny->SetEnabled(finished);
    unfinished->SetEnabled(!finished);
    btnTmp->Set(Localize(finished ? "collect" : "inProg"));

    // Gold wins when a mission carries both rewards: the card then names the gold alone.
    const bool paysGold = mission.rewardGold > 0;
    rewardImg->SetPicture(paysGold ? goldIcon : moneyIcon);
    rewardTmp->Set(Settings::KiloFormat(paysGold ? mission.rewardGold : mission.rewardMoney));
    // Replace keeps one handler however often the card is shown. It holds `finished` as of now, so
    // later progress counts only after another Show, and it refers to `mission`, which must
    // outlive it.
    btn->e_click.Replace(this, [this, finished, &mission, win] {
        if (finished) {
            Collect(mission, win);
        } else {
            Log::Error("Cant Collect Not Finished");
        }
    });
}

void MissionUI::ShowFill(float progress) {
    // The width runs from the bar's height to its full width, less the margin. On a 300 by 40
    // background the fill is 36 high, and 32 wide at 0, 164 at 0.5 and 296 at 1.
    const float height = progressBG->Height() - kFillMargin;
    progressRt->SetOwnSize({Lerp(height, progressBG->Width(), progress) - kFillMargin, height});
}

void MissionUI::ShowReward(bool shown) {
    rewardImg->entity->SetActive(shown);
    rewardTmp->entity->SetActive(shown);
    btn->interactable = shown;
}

void MissionUI::Collect(const Mission& mission, Ref<MissionsWin> win) {
    // Turns the button off first, so that a second tap can't collect again.
    ShowReward(false);
    mainImg->color = kWhite;
    // The slot is refilled first, so that the save of the payment holds both and nothing is paid twice.
    const auto [slot, next] = GameData::init->ResetMission(mission.missionID);
    // Without a slot nothing is paid, and the button stays off until the card is loaded again.
    if (!slot) {
        return;
    }
    GameData::init->FinishMission(mission, rewardImg->transform);
    win->Celebrate();
    turning = TurnOver(*slot, next, win);
}

Task MissionUI::TurnOver(MissionData data, const Mission* next, Ref<MissionsWin> win) {
    Animate(progressRt).OwnSize({kDrainedFillWidth, progressRt->OwnSize().y}, kStepTime);
    co_await Wait(kStepTime);
    Animate(group).Fade(0.0f, kStepTime);
    co_await Wait(kStepTime);
    if (!next) {
        entity->SetActive(false);
        co_return;
    }
    Show(data, *next, win);
    ShowReward(false);  // Until the card can be read again.
    co_await Wait(kStepTime);
    Animate(group).Fade(1.0f, kStepTime);
    co_await Wait(kStepTime);
    ShowReward(true);
}

}  // namespace tolvane
