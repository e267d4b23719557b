#pragma once

#include "apps/driver/Playtest.h"
#include "game/Game.h"

namespace tolvane {

struct ItemSO;

/// What a player does in the menu, by touches. A step starts on any tab, with no pop-up open.
class MenuBot {
public:
    explicit MenuBot(Playtest& playtest) : playtest(playtest) {}

    /// Waits until the menu has loaded and settled, after the boot or a battle.
    void Await();
    /// Leaves the victory window for the menu.
    void ComeHome();
    /// The tabs are named in BotMenuUI.
    void OpenTab(int tab);

    /// Finds the marker of the level, counted from 1, and taps it.
    void OpenLevelCard(int level);
    /// Returns once the battle has loaded. A new player has to start the first level before anything else.
    void StartLevel(int level, bool hard = false);

    void CollectDailyReward();
    void CollectMissions();
    /// Puts on whatever he owns that beats what he wears.
    void EquipBest();
    /// All three, as a player does between battles.
    void TakeWinnings();

private:
    void Tap(Ref<Component> widget);
    void Equip(const ItemSO& item, int slot);

    Playtest& playtest;
};

}  // namespace tolvane
