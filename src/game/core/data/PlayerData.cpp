/*
 * Names the stored fields of the player's progress, finds held items and repairs a record against
 * the catalogues. Lookups treat a negative ID as an empty slot. FitTo takes its replacements from
 * a fresh record, so the defaults in the class also decide what a broken value becomes.
 */
#include "game/core/data/PlayerData.h"

#include "game/core/data/GameData.h"

namespace tolvane {

void ItemData::Describe(Fields& fields) {
    fields.Optional("id", id);
    fields.Optional("progress", progress);
    fields.Optional("count", count);
}

void MissionData::Describe(Fields& fields) {
    fields.Optional("missionID", missionID);
    fields.Optional("missionProgress", missionProgress);
}

void MissionData::Advance(int amount, int required) {
    const auto goal = static_cast<float>(required);
    // Progress is a share of the goal. With a goal of 3, two single steps give about 0.667, below
    // the threshold of 0.833, and the third passes it. Half a step of slack absorbs rounding
    // without finishing a step early.
    missionProgress += static_cast<float>(amount) / goal;
    // The shares are rounded, so the last may leave the sum a hair below 1 with nothing left to do.
    if (missionProgress >= 1.0f - 0.5f / goal) {
        missionProgress = 1.0f;
    }
}

void PlayerData::Describe(Fields& fields) {
    fields.Optional("playerLevel", playerLevel);
    fields.Optional("playerExp", playerExp);
    fields.Optional("playerPoints", playerPoints);
    fields.Optional("playerRank", playerRank);
    fields.Optional("killTotal", killTotal);
    fields.Optional("destroyTotal", destroyTotal);
    fields.Optional("dmgTotal", dmgTotal);
    fields.Optional("cD", cD);
    fields.Optional("lD", lD);
    fields.Optional("s", s);
    fields.Optional("playerSkills", playerSkills);
    fields.Optional("rRews", rRews);
    fields.Optional("playerMoney", playerMoney);
    fields.Optional("playerGold", playerGold);
    fields.Optional("playerBaseLvl", playerBaseLvl);
    fields.Optional("equiedItems", equiedItems);
    fields.Optional("openedGranades", openedGranades);
    fields.Optional("myItems", myItems);
    fields.Optional("myBuildings", myBuildings);
    fields.Optional("activeMissions", activeMissions);
    fields.Optional("totalFinishMissions", totalFinishMissions);
    fields.Optional("currentLevel", currentLevel);
    fields.Optional("levels", levels);
    fields.Optional("nextItemToOpen", nextItemToOpen);
}

ItemData* PlayerData::CheckItem(int id) {
    // Empty equipment slots hold -1, so a search for -1 would return one of them as if it were an
    // item.
    if (id < 0) {
        return nullptr;
    }
    for (const auto held : {std::span<ItemData>(equiedItems), std::span<ItemData>(myItems)}) {
        if (const auto found = std::ranges::find(held, id, &ItemData::id); found != held.end()) {
            return &*found;
        }
    }
    return nullptr;
}

bool PlayerData::HaveEquiped(int id) const {
    return id >= 0 && std::ranges::find(equiedItems, id, &ItemData::id) != equiedItems.end();
}

const ItemSO* PlayerData::FindNewItem() {
    List<const ItemSO*> candidates;
    for (const Asset<ItemSO>& item : GameData::init->items->itemsBase) {
        // An entry counts even when its progress is below 1, so items that are partly collected
        // are not offered again.
        if (!CheckItem(item->itemID) && item->slotType != SlotType::other) {
            candidates.push_back(item.Get());
        }
    }
    return PickByDropRate(candidates);
}

void PlayerData::FitTo(const ItemsData& items, const MissionsData& missions) {
    const PlayerData fresh;
    for (std::size_t slot = 0; slot < equiedItems.size(); ++slot) {
        ItemData& entry = equiedItems[slot];
        if (entry.IsEmpty()) {
            // Clears leftover progress and count, and turns other negative IDs into -1.
            entry = {};
        } else if (!items.GetItemByID(entry.id)) {
            // In a fresh record the first slot holds item 0 and the others are empty, so an
            // unknown item in a later slot simply disappears.
            entry = fresh.equiedItems[slot];
        }
    }
    std::erase_if(myItems, [&](const ItemData& entry) { return !items.GetItemByID(entry.id); });
    std::erase_if(myBuildings, [&](const ItemData& entry) { return !items.GetBildingByID(entry.id); });
    for (MissionData& slot : activeMissions) {
        // An unknown mission empties its slot instead of being erased, since the array has a fixed
        // size.
        slot = missions.GetMissionByID(slot.missionID) ? slot : MissionData{};
    }
    if (!items.GetItemByID(nextItemToOpen)) {
        nextItemToOpen = fresh.nextItemToOpen;
    }
    // The level is an offset from the main building's ID. The sum saturates because a huge stored
    // level would otherwise overflow, and a building that is not a BaseSO counts as missing too.
    if (!items.GetBildingByID<BaseSO>(SaturatingAdd(BuildingSO::kMainBuildingID, playerBaseLvl))) {
        playerBaseLvl = fresh.playerBaseLvl;
    }
    // Counters that readers use as indexes.
    playerLevel = std::max(playerLevel, fresh.playerLevel);
    // Keeps the value from 1 to 49, the last index of levels; a stored 80 becomes 49.
    currentLevel = std::clamp(currentLevel, fresh.currentLevel, kLevelSlots - 1);
    cD = std::max(cD, 0);
}

}  // namespace tolvane
