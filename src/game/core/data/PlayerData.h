#pragma once

#include <array>

#include "game/Game.h"

namespace tolvane {

class ItemsData;
class MissionsData;
struct ItemSO;

/// An item or base object that the player holds, or has collected a part of.
struct ItemData {
    void Describe(Fields& fields);
    bool IsEmpty() const { return id < 0; }

    int id = -1;
    float progress = 0.0f;  ///< From 1 on it is owned.
    int count = 0;
};

/// One slot for an active mission.
struct MissionData {
    void Describe(Fields& fields);
    bool IsEmpty() const { return missionID < 0; }
    void Advance(int amount, int required);

    int missionID = -1;
    float missionProgress = 0.0f;  ///< From 0 to 1.
};

/// How a level went in this run of the game. None of it is stored.
struct LevelData {
    void Describe(Fields&) {}

    bool normalMode = false;
    bool hardMode = false;
    int starsBest = 0;
};

/// All of the player's progress. The fields' names and order are its stored form.
struct PlayerData {
    static constexpr int kEquipmentSlots = 10;
    static constexpr int kGrenadeSlots = 3;  ///< The first of the equipment slots.
    static constexpr int kMissionSlots = 10;
    static constexpr int kSkillSlots = 10;
    static constexpr int kLevelSlots = 50;

    void Describe(Fields& fields);

    /// The item's entry, equipped or not, or null. It holds until `myItems` changes.
    ItemData* CheckItem(int id);
    bool HaveEquiped(int id) const;
    /// A random item of which the player holds nothing yet, or null.
    const ItemSO* FindNewItem();
    /// Puts new values in the place of those that name nothing in the catalogues.
    void FitTo(const ItemsData& items, const MissionsData& missions);

    int playerLevel = 1;
    int playerExp = 0;     ///< Toward the next level.
    int playerPoints = 0;  ///< Unspent skill points.
    int playerRank = 0;    ///< The rating that was last posted to the leaderboard.
    int killTotal = 0;
    int destroyTotal = 0;
    int dmgTotal = 0;
    int cD = 0;      ///< The current day of the daily rewards.
    int lD = 0;      ///< The last day that was collected.
    double s = 0.0;  ///< The midnight that began the current day, in seconds from 2000-01-01.
    std::array<int, kSkillSlots> playerSkills{};
    std::array<int, 50> rRews{};  ///< 1 for each rating reward that was taken.
    int playerMoney = 0;
    int playerGold = 0;
    int playerBaseLvl = 1;
    std::array<ItemData, kEquipmentSlots> equiedItems{ItemData{.id = 0, .progress = 1.0f, .count = 1}};
    std::array<float, 10> openedGranades{1.0f};
    List<ItemData> myItems;  ///< Those that are not equipped.
    List<ItemData> myBuildings;
    std::array<MissionData, kMissionSlots> activeMissions;
    int totalFinishMissions = 0;  ///< Toward the daily mission.
    int currentLevel = 1;         ///< The build index of the furthest battle won; 1 before the first.
    std::array<LevelData, kLevelSlots> levels;  ///< By build index.
    int nextItemToOpen = -1;                    ///< The item that is being collected piece by piece.
};

}  // namespace tolvane
