/*
 * Checks the mission catalogue, draws new missions from it and counts progress on the active ones.
 * The catalogue holds the goals, while progress lives in the player's record, and missionID links
 * the two. IncrementMission updates the record first, then announces what was finished, then
 * saves.
 */
#include "game/core/data/MissionsData.h"

#include "game/core/data/GameData.h"
#include "game/ui/battle/GUI.h"

namespace tolvane {
namespace {

const RegisterComponents<MissionsData> registered;

constexpr int kMostDraws = 39;

}  // namespace

void Mission::Describe(Fields& fields) {
    fields.Required("missionID", missionID);
    fields.Required("myType", myType);
    fields.Required("coundReq", coundReq);
    fields.Optional("rewardMoney", rewardMoney);
    fields.Optional("rewardGold", rewardGold);
    fields.Check(coundReq > 0, "coundReq has to be above 0");
}

void MissionsData::Describe(Fields& fields) {
    fields.Required("allMissions", allMissions);
    fields.Optional("compliteMissionCount", compliteMissionCount);
    fields.Optional("rewardForMission", rewardForMission);
    fields.Optional("loadMissionsCount", loadMissionsCount);
    const auto isFirstWithItsID = [this](const Mission& each) {
        // The lookup returns the first mission with an ID, so a later duplicate gets another
        // address than its own and fails the check.
        return GetMissionByID(each.missionID) == &each;
    };
    fields.Check(!allMissions.empty(), "there has to be a mission");
    fields.Check(std::ranges::all_of(allMissions, isFirstWithItsID), "two missions share a missionID");
    // GetRandomMission takes this many slots from the front of a fixed array, so a larger count
    // would run past its end.
    fields.Check(loadMissionsCount <= PlayerData::kMissionSlots, "the record has only ten mission slots");
}

const Mission* MissionsData::GetRandomMission() const {
    // A negative count becomes 0, because first() takes an unsigned size and would see a huge
    // number.
    const auto inUse =
        std::span(GameData::init->playerData.activeMissions).first(std::max(loadMissionsCount, 0));
    // The limit ends the search when all missions are in use. Draws can repeat, so null does not
    // prove that no free mission is left.
    for (int draw = 0; draw < kMostDraws; ++draw) {
        const Mission& mission = Random().Pick(allMissions);
        if (std::ranges::find(inUse, mission.missionID, &MissionData::missionID) == inUse.end()) {
            return &mission;
        }
    }
    return nullptr;
}

const Mission* MissionsData::GetMissionByID(int id) const {
    const auto found = std::ranges::find(allMissions, id, &Mission::missionID);
    return found == allMissions.end() ? nullptr : &*found;
}

void MissionsData::IncrementMission(Mission::MissionType kind, int amount) {
    List<const Mission*> finished;
    for (MissionData& slot : GameData::init->playerData.activeMissions) {
        const Mission* mission = GetMissionByID(slot.missionID);
        // Slots that name no known mission are passed over, and so are finished ones, so a mission
        // is not announced twice.
        if (!mission || mission->myType != kind || slot.missionProgress >= 1.0f) {
            continue;
        }
        slot.Advance(amount, mission->coundReq);
        if (slot.missionProgress >= 1.0f) {
            finished.push_back(mission);
        }
    }
    if (!finished.empty()) {
        // There may be no battle GUI; the flag below is set either way, so the finish is still
        // recorded.
        if (GUI::inst) {
            GUI::inst->ShowMissionLine(finished);
        }
        haveFinishedMissions = true;
    }
    GameData::init->SaveData();
}

float MissionsData::GetProgress(const MissionData& data) const {
    return data.missionProgress / static_cast<float>(allMissions[data.missionID].coundReq);
}

}  // namespace tolvane
