#pragma once

#include <functional>

#include "game/core/data/Facades.h"
#include "game/core/data/ItemsData.h"
#include "game/core/data/Map.h"
#include "game/core/data/MissionsData.h"
#include "game/core/data/NetworkData.h"
#include "game/core/data/Settings.h"
#include "game/core/data/SettingsData.h"
#include "game/core/data/SkillsData.h"

namespace tolvane {

class Game_Services;
class Music;

/// The heart of the one entity that outlives every scene. It boots the game, holds and stores the player's
/// records, and leads to the catalogues and services beside it.
class GameData final : public Component {
public:
    using PlayerData = tolvane::PlayerData;
    using SettingsData = tolvane::SettingsData;
    using ItemData = tolvane::ItemData;
    using MissionData = tolvane::MissionData;
    using LevelData = tolvane::LevelData;
    using NetworkData = tolvane::NetworkData;
    using PlayerBuilding = tolvane::PlayerBuilding;
    using Spent = std::function<void(bool success)>;

    // Build indexes.
    static constexpr int kBootScene = 0;
    static constexpr int kMenuScene = 1;
    static constexpr int kFirstBattleScene = 2;

    static inline Ref<GameData> init;
    /// The records are loaded and the menu is ready. Until then a pause does nothing.
    static inline bool gameLoaded = false;

    /// Makes the game's data with its records loaded, for starting in a scene other than the boot scene.
    static void StartWithoutBoot();

    void Describe(Fields& fields) override;

    void LoadPlayerData();
    void LoadSettings();
    void SaveData() const;
    void SaveSettings() const;

    // Each of these saves. `from` is where the reward flies from, and may be none.
    bool SpendMoney(const Spent& res, int price);
    /// Unlike SpendMoney, it does not call `res` when the gold is short.
    bool SpendGold(const Spent& res, int price);
    void AddMoney(int count, Ref<Transform> from);
    void AddGold(int count, Ref<Transform> from);
    void FinishMission(const Mission& mission, Ref<Transform> from);
    void FinishDailyMission(int reward, Ref<Transform> from);
    /// Sets how much of the item is collected, in the place of what was.
    void AddItem(int itemID, float progress);

    /// Puts a new mission in the slot that holds this one, without saving. Null for both if no slot does.
    std::pair<MissionData*, const Mission*> ResetMission(int missionID);
    void AddGranade(int id, float progress);
    /// The experience that it takes to finish a level; at least 1.
    int ReqExp(int curLevel) const;

    /// The key of the current map's name, or "Error" outside the campaign.
    std::string GetCurrentMapData() const;
    /// Null outside the campaign.
    const Map* GetCurrentMapDataSO() const;
    Task LoadScene(std::string levelName, std::chrono::milliseconds delay);

    /// For digits only: it checks nothing, and wraps around.
    static int IntParseFast(std::string_view value);
    static int IntParseFast(char value) { return value - '0'; }

    Ref<Settings> settings;
    Ref<MissionsData> missions;
    Ref<ItemsData> items;
    Ref<SkillsData> skills;
    Ref<Ads> ads;
    Ref<Music> music;
    Ref<Game_Services> gameServices;
    Notifications notifications;
    PlayerData playerData;
    SettingsData settingsData;
    List<Asset<Map>> maps;  ///< By build index, from the first battle scene on.

    Event<int, Ref<Transform>> e_AddMoney;
    Event<int, Ref<Transform>> e_AddGold;
    Event<int> e_SpendMoney;
    Event<int> e_SpendGold;

    bool blockMap = false;      ///< A window is open, so the map and the base ignore touches.
    bool haveNewItems = false;  ///< A finished item waits in the inventory.

private:
    void OnCreate() override;
    void OnStart() override;
    void OnAppPause(bool paused) override { OnApplicationPause(paused); }

    /// Leaving the game saves and stops it; coming back to a campaign battle opens its pause window.
    void OnApplicationPause(bool paused);
    Task Boot();
    void FillMissionSlots();
    void Spend(int& balance, Event<int>& spent, const Spent& res, int price);
};

}  // namespace tolvane
