/*
 * Loads, changes and stores the player's progress and settings. At boot it gathers the components
 * beside it, reads both records and loads the next scene behind a progress bar. From then on the
 * game changes the records through the methods here; those for money, gold and items also save,
 * and the balances raise events for whoever shows them. OnCreate has to run before any loading,
 * since a stored record is fitted to the catalogues found there.
 */
#include "game/core/data/GameData.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Scenes.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GlobalData.h"
#include "game/core/data/Music.h"
#include "game/ui/battle/GUI.h"
#include "game/ui/battle/PauseGameWin.h"
#include "game/ui/menu/BotMenuUI.h"
#include "game/ui/menu/LoadingUI.h"
#include "game/ui/menu/MenuGUI.h"
#include "game/versus/Game_Services.h"

namespace tolvane {
namespace {

const RegisterComponents<GameData> registered;

constexpr std::string_view kPlayerDataKey = "pData";
constexpr std::string_view kSettingsKey = "settingsData";

constexpr auto kWaitBeforeRecords = 100ms;
constexpr auto kWaitBeforeMenu = 1000ms;
constexpr Seconds kBarFillTime = 0.75s;
constexpr auto kFullBarTime = 500ms;
constexpr float kBarMargin = 30.0f;

// An id, a progress of 1, which means complete, and a count of 2.
constexpr std::array kStartingBuildings{ItemData{1, 1.0f, 2}, ItemData{31, 1.0f, 2}, ItemData{61, 1.0f, 2}};

/// A stored text that cannot be read, or that holds not one of the record's fields, is set aside, and the
/// last good one takes its place if there is one. So is one with fewer fields whole than a last good text
/// that differs: every save has them all, so what they lack is damage. A text with some good fields and no
/// better copy keeps them.
template <class Record>
std::optional<Record> LoadRecord(std::string_view key) {
    const Preferences& prefs = Platform::Prefs();
    if (!prefs.Has(key)) {
        return std::nullopt;
    }
    const std::string text = prefs.GetString(key);
    const std::string goodText = prefs.LastGoodString(key).value_or("");
    int whole = 0;
    int wholeInGood = 0;
    std::optional<Record> record = FromUsableJson<Record>(text, &whole);
    // An identical copy is not parsed again, as it could give nothing better.
    std::optional<Record> good =
        goodText != text ? FromUsableJson<Record>(goodText, &wholeInGood) : std::nullopt;
    // A tie keeps the stored text: 8 whole fields against 8 stay, 7 against 8 give way to the last
    // good text.
    if (record && (!good || whole >= wholeInGood)) {
        return record;
    }
    // Done before returning, because a caller that gets nothing may save a new record under the
    // same key, as LoadPlayerData does.
    prefs.SetAsideDamaged(key);
    return good;
}

}  // namespace

void GameData::StartWithoutBoot() {
    const Ref<GameData> data = Template<GameData>::Named("game_data").Spawn();
    data->LoadSettings();
    data->LoadPlayerData();
    // Set last, since OnCreate clears it during the spawn. OnStart then finds it true and does not
    // boot.
    gameLoaded = true;
}

void GameData::Describe(Fields& fields) {
    fields.Required("maps", maps);
}

void GameData::OnCreate() {
    Clock::SetScale(1.0f);
    // Comes before any record is read, so that the game starts as if for the first time.
    if (GlobalData::ResetAll) {
        Platform::Prefs().DeleteAll();
    }
    entity->KeepAcrossLoads();
    init = this;
    // Being static, it would otherwise keep its value from an earlier instance.
    gameLoaded = false;
    settings = entity->Get<Settings>();
    missions = entity->Get<MissionsData>();
    items = entity->Get<ItemsData>();
    skills = entity->Get<SkillsData>();
    ads = entity->Get<Ads>();
    music = entity->Get<Music>();
    gameServices = entity->Get<Game_Services>();
    Log::SetEnabled(GlobalData::log);
}

void GameData::OnStart() {
    if (!gameLoaded) {
        Boot();
    }
}

Task GameData::Boot() {
    co_await Wait(kWaitBeforeRecords);
    // May find none; the loading then goes on without a bar.
    const Ref<LoadingUI> screen = World::Find<LoadingUI>();
    LoadSettings();
    LoadPlayerData();
    co_await Wait(kWaitBeforeMenu);

    // Held back so that the bar can fill before the scene changes; AllowActivation at the end lets
    // it through.
    Scenes::Load(Scenes::ActiveIndex() + 1, Scenes::Activation::Held);
    while (Scenes::Progress() < Scenes::kReady) {
        if (screen) {
            // On a track 600 wide, half the progress gives 600 * 0.5 + 30 = 330.
            screen->ShowBar(screen->TrackWidth() * Scenes::Progress() + kBarMargin);
        }
        co_await NextFrame();
    }
    gameLoaded = true;
    if (screen) {
        screen->GrowBar(screen->TrackWidth() - kBarMargin, kBarFillTime);
        co_await Wait(kBarFillTime);
        co_await WaitRealTime(kFullBarTime);
    }
    Scenes::AllowActivation();
}

void GameData::OnApplicationPause(bool paused) {
    // A save before the records are loaded would write empty progress over the stored one.
    if (!gameLoaded) {
        return;
    }
    if (paused) {
        SaveData();
        Clock::SetScale(0.0f);
        return;
    }
    if (Scenes::ActiveIndex() < kFirstBattleScene) {
        gameServices->ReconnectIfLoggedOut();
    } else if (GUI::inst && !GUI::inst->finished() && !GameLogic::init->pvpMode) {
        // The clock stays at 0 so that the fight does not go on behind the window. A versus battle
        // or a finished one skips this and runs on.
        GUI::inst->pauseWin->ShowPauseMenuInstant();
        Clock::SetScale(0.0f);
        return;
    }
    Clock::SetScale(1.0f);
}

void GameData::LoadPlayerData() {
    if (std::optional<PlayerData> stored = LoadRecord<PlayerData>(kPlayerDataKey)) {
        playerData = std::move(*stored);
        // Holds whatever the record says, so the first level can be played even with a damaged
        // one.
        playerData.levels[0].normalMode = true;
        playerData.FitTo(*items, *missions);
    } else {
        playerData = {};
        playerData.myBuildings.assign(kStartingBuildings.begin(), kStartingBuildings.end());
        // Stores the new record at once. The missions drawn below are not in it until the next
        // save.
        SaveData();
    }
    FillMissionSlots();
}

void GameData::FillMissionSlots() {
    for (int i = 0; i < missions->loadMissionsCount; ++i) {
        MissionData& slot = playerData.activeMissions.at(i);
        // Only empty slots draw a mission, so one under way is kept. If none can be drawn, the
        // slot stays empty.
        if (const Mission* mission = slot.IsEmpty() ? missions->GetRandomMission() : nullptr) {
            slot = {.missionID = mission->missionID};
        }
    }
}

void GameData::LoadSettings() {
    const std::optional<SettingsData> stored = LoadRecord<SettingsData>(kSettingsKey);
    settingsData = stored.value_or(SettingsData{});
    if (!stored) {
        Platform::SetQualityLevel(settingsData.graphic);
    }
    // Applied on every load, for stored and default settings alike.
    Clock::SetTargetFrameRate(settingsData.FrameRate());
}

void GameData::SaveData() const {
    Platform::Prefs().SetString(kPlayerDataKey, ToJson(playerData));
}

void GameData::SaveSettings() const {
    Platform::Prefs().SetString(kSettingsKey, ToJson(settingsData));
}

bool GameData::SpendMoney(const Spent& res, int price) {
    // A price equal to the balance is accepted and leaves 0.
    if (playerData.playerMoney < price) {
        res(false);
        return false;
    }
    Spend(playerData.playerMoney, e_SpendMoney, res, price);
    return true;
}

bool GameData::SpendGold(const Spent& res, int price) {
    if (playerData.playerGold < price) {
        return false;
    }
    Spend(playerData.playerGold, e_SpendGold, res, price);
    return true;
}

// The balance changes first, so `res` and the listeners already see the new one. Saving comes
// last, so whatever they change in the record is stored with it.
void GameData::Spend(int& balance, Event<int>& spent, const Spent& res, int price) {
    // A negative price adds, and that too stops at the largest balance.
    balance = TruncateToInt(static_cast<double>(balance) - price);
    res(true);
    spent.Raise(price);
    SaveData();
}

void GameData::AddMoney(int count, Ref<Transform> from) {
    // Stops at the largest int instead of wrapping to a negative balance.
    playerData.playerMoney = SaturatingAdd(playerData.playerMoney, count);
    e_AddMoney.Raise(count, from);
    SaveData();
}

void GameData::AddGold(int count, Ref<Transform> from) {
    playerData.playerGold = SaturatingAdd(playerData.playerGold, count);
    e_AddGold.Raise(count, from);
    SaveData();
}

void GameData::FinishMission(const Mission& mission, Ref<Transform> from) {
    // Counted before the reward is paid, because the save inside AddGold or AddMoney stores the
    // count too.
    playerData.totalFinishMissions = SaturatingAdd(playerData.totalFinishMissions, 1);
    // Gold comes first: a mission with both rewards pays only the gold.
    if (mission.rewardGold > 0) {
        AddGold(mission.rewardGold, from);
    } else {
        AddMoney(mission.rewardMoney, from);
    }
}

void GameData::FinishDailyMission(int reward, Ref<Transform> from) {
    // Adds the gold directly, so that one save holds both the reward and the cleared count.
    // AddGold would save before the count is cleared.
    playerData.playerGold = SaturatingAdd(playerData.playerGold, reward);
    e_AddGold.Raise(reward, from);
    playerData.totalFinishMissions = 0;
    SaveData();
}

void GameData::AddItem(int itemID, float progress) {
    haveNewItems = progress >= 1.0f;
    if (ItemData* held = playerData.CheckItem(itemID)) {
        // An item at 0.4 that gets 0.7 ends at 0.7, not 1.1, and its count stays the same.
        held->progress = progress;
    } else {
        playerData.myItems.push_back({.id = itemID, .progress = progress, .count = 1});
    }
    // The mark belongs to the menu's bar, so in other scenes only the flag is set.
    if (haveNewItems && Scenes::ActiveIndex() == kMenuScene && MenuGUI::botMenuUI) {
        MenuGUI::botMenuUI->ActivateMark(BotMenuUI::kInventoryTab);
    }
    SaveData();
}

std::pair<MissionData*, const Mission*> GameData::ResetMission(int missionID) {
    const auto slot = std::ranges::find(playerData.activeMissions, missionID, &MissionData::missionID);
    if (slot == playerData.activeMissions.end()) {
        return {};
    }
    *slot = {};
    // The slot is already empty here, and stays so if no mission can be drawn.
    const Mission* next = missions->GetRandomMission();
    if (next) {
        slot->missionID = next->missionID;
    }
    // The first pointer leads into the player's record itself, so a change through it is kept by
    // the next save.
    return {&*slot, next};
}

void GameData::AddGranade(int id, float progress) {
    // Adds up, unlike AddItem: 0.5 and then 0.25 make 0.75. The caller has to save.
    playerData.openedGranades.at(id) += progress;
}

int GameData::ReqExp(int curLevel) const {
    // With a base of 100 and a factor of 1.5, level 0 takes 100 and level 2 takes 100 * 2.25 =
    // 225.
    const float growth = std::pow(settings->experiencePerLevel, static_cast<float>(curLevel));
    return std::max(1, RoundToInt(static_cast<float>(settings->baseExperience) * growth));
}

std::string GameData::GetCurrentMapData() const {
    const Map* map = GetCurrentMapDataSO();
    return map ? map->nameKey.key : "Error";
}

const Map* GameData::GetCurrentMapDataSO() const {
    // Build index 4 is map 2. The boot scene and the menu give -2 and -1, which HasIndex turns
    // down.
    const int index = Scenes::ActiveIndex() - kFirstBattleScene;
    return maps.HasIndex(index) ? maps[index].Get() : nullptr;
}

// The name is taken by value because it is used after the wait, when the caller's string may be
// gone.
Task GameData::LoadScene(std::string levelName, std::chrono::milliseconds delay) {
    Log::Error("Loading : ", levelName);
    co_await Wait(delay);
    Scenes::Load(levelName);
    co_await WaitUntil([] { return !Scenes::IsLoading(); });
}

int GameData::IntParseFast(std::string_view value) {
    // Unsigned, because overflow of a signed int is undefined. "305" goes 3, 30, 305.
    unsigned number = 0;
    for (const char digit : value) {
        number = number * 10 + static_cast<unsigned>(IntParseFast(digit));
    }
    return static_cast<int>(number);
}

}  // namespace tolvane
