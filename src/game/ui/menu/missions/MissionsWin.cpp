/*
 * Puts the record's mission slots on the cards and shows how far collecting them has filled the
 * daily mission. Activate refreshes both when the window opens. A card that pays calls Celebrate,
 * which plays the sound and redraws the daily steps, and CollectDailyMission ends in the same
 * call.
 */
#include "game/ui/menu/missions/MissionsWin.h"

#include "engine/audio/Audio.h"
#include "game/core/data/GameData.h"
#include "game/ui/menu/missions/MissionUI.h"

namespace tolvane {
namespace {

const RegisterComponents<MissionsWin> registered;

// A count past the goal still reads as done: 6 with a goal of 5 pays like 5.
bool IsDailyMissionDone() {
    return GameData::init->playerData.totalFinishMissions >= GameData::init->missions->compliteMissionCount;
}

}  // namespace

void MissionsWin::Describe(Fields& fields) {
    Window::Describe(fields);
    fields.Required("myMissions", myMissions);
    // LoadCards reads one record slot for each card, so an extra card would index past them.
    fields.Check(myMissions.Count() <= PlayerData::kMissionSlots, "there are more cards than mission slots");
    fields.Required("progressMissions", progressMissions);
    fields.Required("progressTmp", progressTmp);
    fields.Required("rewardTmp", rewardTmp);
    fields.Required("btnTmp", btnTmp);
    fields.Required("goldTr", goldTr);
    fields.Required("collectBtn", collectBtn);
    fields.Required("shiny", shiny);
    fields.Required("unfinished", unfinished);
    fields.Required("collectClip", collectClip);
}

void MissionsWin::Activate(Done res, bool value) {
    Slide(std::move(res), value);
    if (value) {
        GameData::init->missions->haveFinishedMissions = false;
        rT->RebuildLayout();  // The cards size their bars by it.
        LoadCards();
        UpdateDailyMission();
    }
}

void MissionsWin::LoadCards() {
    const GameData& data = *GameData::init;
    for (int i = 0; i < myMissions.Count(); ++i) {
        const MissionData& slot = data.playerData.activeMissions.at(i);
        // When the lookup gives null, the card hides itself.
        myMissions[i]->LoadMission(slot, data.missions->GetMissionByID(slot.missionID), this);
    }
}

void MissionsWin::UpdateDailyMission() {
    const MissionsData& missions = *GameData::init->missions;
    const int collected = GameData::init->playerData.totalFinishMissions;
    for (int step = 0; step < progressMissions.Count(); ++step) {
        // With 2 collected, steps 0 and 1 are enabled and the rest are not.
        progressMissions[step]->SetEnabled(step < collected);
    }
    progressTmp->Set(Concat(collected, "/", missions.compliteMissionCount));
    rewardTmp->Set(ToText(missions.rewardForMission));

    const bool done = IsDailyMissionDone();
    btnTmp->Set(Localize(done ? "collect" : "inProg"));
    shiny->SetEnabled(done);
    unfinished->SetEnabled(!done);
    collectBtn->e_click.Replace(this, &MissionsWin::CollectDailyMission);
}

void MissionsWin::Celebrate() {
    Audio::Play(collectClip);
    UpdateDailyMission();
}

void MissionsWin::CollectDailyMission() {
    // UpdateDailyMission leaves the button's `interactable` alone, so the count is checked again
    // at the tap.
    if (!IsDailyMissionDone()) {
        Log::Error("Cant Collect");
        return;
    }
    GameData::init->FinishDailyMission(GameData::init->missions->rewardForMission, goldTr);
    // Comes after the payment, as it redraws the steps and the text from the record.
    Celebrate();
}

}  // namespace tolvane
