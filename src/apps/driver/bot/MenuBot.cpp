/*
 * Works the menu by taps and drags as a player would, and checks each step against the game's own
 * state before the next one. Await has to succeed before anything else is tapped. StartLevel goes
 * through the map and the level's card into the battle, and ComeHome leads back from the victory
 * window. TakeWinnings then collects the rewards and equips from the inventory, where Worth,
 * SlotFor and FindUpgrade decide what goes where.
 */
#include "apps/driver/bot/MenuBot.h"

#include "engine/models/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Widgets.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
#include "game/ui/menu/BotBtnUI.h"
#include "game/ui/menu/BotMenuUI.h"
#include "game/ui/menu/LoadingUI.h"
#include "game/ui/menu/map/MapSelector.h"
#include "game/ui/menu/map/Map_Point.h"
#include "game/ui/menu/map/TutorialStart.h"
#include "game/ui/menu/rewards/RewardDailyWin.h"

namespace tolvane {
namespace {

constexpr auto kSettleTime = 1200ms;
constexpr auto kSpotlightTime = 1500ms;
constexpr auto kScrollTime = 2500ms;

// Shares of the screen's height.
constexpr float kLowestMarker = 0.25f;
constexpr float kHighestMarker = 0.7f;
constexpr float kMapSwipe = 0.06f;
constexpr auto kSwipeTime = 200ms;

constexpr float kSpeedWorth = 1.0f;  ///< Hit points that a percent of speed is as good as.
constexpr float kArmorWorth = 1.5f;
constexpr float kSpecialWorth = 10.0f;  ///< A stun or a cloud, for each unit of its radius.

PlayerData& Record() {
    return GameData::init->playerData;
}

/// How much he likes it, among the items of its slot. Nothing is worth 0.
float Worth(int itemID) {
    const ItemsData& items = *GameData::init->items;
    if (const auto* armor = items.GetItemByID<ArmorSO>(itemID)) {
        // Armor with 50 hit points, 10 armor and 5 speed is worth 50 + 15 + 5 = 70.
        return static_cast<float>(armor->hp) + kArmorWorth * static_cast<float>(armor->armor) +
               kSpeedWorth * static_cast<float>(armor->speed);
    }
    if (const auto* weapon = items.GetItemByID<WeaponSO>(itemID)) {
        const WeaponDataSO& grenade = weapon->dataSO;
        const bool blasts = grenade.myType == WeaponDataSO::GrandeType::dmg;
        // Reach times harm, per second of reloading: distance 4, damage 60 and a reload of 8 give
        // 30, while a stun with the same distance and reload gives 5.
        return grenade.baseDistance * (blasts ? grenade.baseDmgSoldiers : kSpecialWorth) / grenade.reloadTime;
    }
    return 0.0f;
}

/// The slot that the item would take: for a grenade, the worst filled.
int SlotFor(const ItemSO& item) {
    if (item.slotType != SlotType::weapon) {
        // The slots for armor follow those for grenades, in the order of the slot types.
        return PlayerData::kGrenadeSlots + static_cast<int>(item.slotType);
    }
    const auto grenades = std::span(Record().equiedItems).first(PlayerData::kGrenadeSlots);
    // An empty slot is worth 0 and so is filled before a grenade is replaced. Of equals the first
    // slot is taken.
    const auto worst =
        std::ranges::min_element(grenades, {}, [](const ItemData& held) { return Worth(held.id); });
    return static_cast<int>(worst - grenades.begin());
}

const ItemSO* FindUpgrade() {
    for (const ItemData& held : Record().myItems) {
        const ItemSO* item = GameData::init->items->GetItemByID(held.id);
        // Items whose progress is below 1 are passed over. The comparison must be strict: an item
        // that is merely as good as the one in its slot would keep EquipBest swapping without end.
        if (item && held.progress >= 1.0f &&
            Worth(held.id) > Worth(Record().equiedItems.at(SlotFor(*item)).id)) {
            return item;
        }
    }
    return nullptr;
}

Ref<Map_Point> MarkerOf(int level) {
    for (const Ref<Map_Point>& marker : World::FindAll<Map_Point>()) {
        // Levels count from 1 and maps from 0, so level 3 is looked up as maps[2].
        if (marker->mapData.Get() == GameData::init->maps[level - 1].Get()) {
            return marker;
        }
    }
    throw std::runtime_error(Concat("the map has no marker for level ", level));
}

}  // namespace

void MenuBot::Await() {
    playtest.WaitUntil("the menu", [] { return World::Find<BotMenuUI>() && !World::Find<LoadingUI>(); });
    playtest.Wait(kSettleTime);
}

void MenuBot::ComeHome() {
    playtest.TapWidget("VictoryHome");
    Await();
}

void MenuBot::Tap(Ref<Component> widget) {
    // The place is handed over as a function, so that it can be measured again while the widget is
    // still sliding.
    playtest.TapWhenStill(widget->entity->name, [widget] {
        const Widget& shown = *widget->entity->Get<Widget>();
        return shown.OnScreen(shown.Area()).Center();
    });
}

void MenuBot::OpenTab(int tab) {
    const BotMenuUI& bar = *World::Find<BotMenuUI>();
    // Nothing is tapped, and no time is spent settling, when the tab is already open.
    if (bar._selected != tab) {
        Tap(bar.btns[tab]);
        playtest.WaitUntil(Concat("tab ", tab), [&] { return bar._selected == tab; });
        playtest.Wait(kSettleTime);
    }
}

void MenuBot::OpenLevelCard(int level) {
    OpenTab(BotMenuUI::kMapTab);
    if (TutorialStart::init) {
        playtest.Wait(kSpotlightTime);
    }
    const Ref<Map_Point> marker = MarkerOf(level);
    const auto place = [marker] { return Camera::Shown()->WorldToScreen(marker->transform->Position()); };
    const auto bringIntoView = [&] {
        // A marker behind the camera has no useful screen position, so it counts as height 0 and
        // is treated as too low.
        const float height = place().z > 0.0f ? place().y / Screen::Height() : 0.0f;
        // A marker at 0.8 of the height is above 0.7, so the map is dragged by -0.06 of it, which
        // is 60 pixels on a screen 1000 high. Between 0.25 and 0.7 there is no swipe.
        const float swipe = height < kLowestMarker ? kMapSwipe : height > kHighestMarker ? -kMapSwipe : 0.0f;
        if (swipe != 0.0f) {
            const Vec2 middle = Screen::Size() / 2.0f;
            playtest.Drag(middle, middle + Vec2{0.0f, swipe * Screen::Height()}, kSwipeTime);
            playtest.Wait(kSettleTime / 2);
        }
        // After a swipe the answer is no, so the marker is measured again on the next try.
        return swipe == 0.0f;
    };
    // Each try moves the map only a little and takes about 0.8 seconds, so a far marker needs more
    // than the usual patience.
    playtest.WaitUntil(Concat("the marker of level ", level), bringIntoView, 4 * Playtest::kPatience);
    playtest.TapWhenStill("the marker", [&] { return place().XY(); });
    playtest.WaitUntil("the level's card",
                       [marker] { return World::Find<MapSelector>()->selectedPoint == marker; });
    playtest.Wait(kSettleTime);
    playtest.ShotOfScreen("level-card");
}

void MenuBot::StartLevel(int level, bool hard) {
    OpenLevelCard(level);
    playtest.TapWidget(hard ? "Hard" : "Play");
    // The level bot works on this battle, so it has to exist before this returns.
    playtest.WaitUntil("the battle", [] { return static_cast<bool>(GameLogic::init); });
}

void MenuBot::CollectDailyReward() {
    // The same equality ends the wait below, so once the reward is collected a second call does
    // nothing.
    if (Record().lD == Record().cD) {
        return;
    }
    OpenTab(BotMenuUI::kMapTab);
    playtest.TapWidget("DailyButton");
    playtest.Wait(kScrollTime);
    playtest.ShotOfScreen("daily-rewards");
    playtest.TapLabel(Localize("collect"));
    playtest.WaitUntil("the daily reward", [] { return Record().lD == Record().cD; });
    playtest.Wait(kSettleTime);
    playtest.TapWidget("Close");
    // The window has to be gone before the tabs are used again.
    playtest.WaitUntil("the rewards to close", [] { return !World::Find<RewardDailyWin>(); });
}

void MenuBot::CollectMissions() {
    OpenTab(BotMenuUI::kMissionsTab);
    playtest.ShotOfScreen("missions");
    // Collects one reward per call and searches anew each time, as the buttons may change after a
    // tap. It is done when a search finds none, which may be the first.
    const auto collectNext = [this] {
        const std::optional<Vec2> button = Playtest::FindLabel(Localize("collect"));
        if (button) {
            playtest.Tap(*button);
            playtest.Wait(kSettleTime);
        }
        return !button;
    };
    playtest.WaitUntil("the missions' rewards", collectNext);
}

void MenuBot::EquipBest() {
    // Takes any upgrade, not the best one first, and searches again after each, so a better item
    // can still replace it.
    while (const ItemSO* item = FindUpgrade()) {
        Equip(*item, SlotFor(*item));
    }
}

void MenuBot::Equip(const ItemSO& item, int slot) {
    OpenTab(BotMenuUI::kInventoryTab);
    playtest.TapWidget(item.itemName.key);
    playtest.TapLabel(Localize("puton"));
    // A grenade could go into several slots, so the slot has to be tapped as well; for other items
    // the type settles it.
    if (item.slotType == SlotType::weapon) {
        playtest.TapWidget(Concat("GrenadeSlot", slot));
    }
    // FindUpgrade reads this record next, so it must show the new item before the search goes on.
    playtest.WaitUntil(Concat(item.itemName.key, " to be put on"),
                       [&] { return Record().equiedItems.at(slot).id == item.itemID; });
    playtest.Wait(kSettleTime);
    playtest.ShotOfScreen("inventory");
}

void MenuBot::TakeWinnings() {
    CollectDailyReward();
    CollectMissions();
    // Comes last, so that whatever the rewards add to the inventory is considered too.
    EquipBest();
}

}  // namespace tolvane
