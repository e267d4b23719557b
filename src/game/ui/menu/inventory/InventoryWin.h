#pragma once

#include "engine/widgets/Widgets.h"
#include "game/core/data/ItemSO.h"
#include "game/core/data/PlayerData.h"
#include "game/ui/menu/Window.h"

namespace tolvane {

class Item;
class ItemInformationUI;
class ItemSlot;
class SelectionMenuUI;

/// The fighter with his equipment slots, over a grid of everything else that the player holds. It moves
/// records between the two, and leaves it to the next save to store them.
class InventoryWin final : public Window {
public:
    /// Where an item was tapped.
    enum class Place { Grid, Slot };

    void Describe(Fields& fields) override;
    void Activate(Done res, bool value) override;

    /// Adds up the equipment, for the two totals and for the next battle.
    void UpdateStats();
    void UpdateInventory();
    void LoadEquipedItems();
    /// Sizes the cells of a grid whose layout leaves that open with a negative spacing or cell width.
    Task UpdateInv();

    /// Opens the pop-up over `tapped`, or closes it if it shows this item already.
    void SwitchSelection(const ItemSO* item, Ref<Widget> tapped, Place slot, float progress);
    void HideSelection();
    void LastClicked(Ref<Item> it) { lastSelected = it; }
    void LoadInfoWin(const ItemSO& item, Place slot);

    /// Puts on the item of the cell that was tapped last. A grenade first waits for a slot to be chosen.
    void Equip(const ItemSO& sel);
    /// Gives the waiting grenade this slot.
    void SwitchGear(ItemSlot& slot);
    void RemoveEquip(const ItemSO& sel);
    /// Takes the cell that was tapped last out of the grid, with its record.
    void RemoveFromInventory();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowName();
    /// Opens the profile, from which the player may come back with another name.
    Task VisitProfile();
    void CountTotals(int power, int defence);
    void ShowTotals(std::string_view powerArrow, std::string_view defenceArrow);
    void AddCell(const ItemData& record);
    void ScrollToCell(const Widget& cell);
    void FollowScroll();
    /// Moves the item of the cell that was tapped last into the slot, and what was there into the grid.
    void PutInto(ItemSlot& slot);
    void Vacate(ItemSlot& slot);
    void StopWaiting();

    Ref<GridLayout> layoutGroup;
    int colums = 4;
    Template<Item> baseItem;
    Ref<Window> playerProfile;
    Ref<Button> profileBtn;
    Ref<Widget> contentRT;
    Ref<SelectionMenuUI> selectedMenu;
    List<Ref<ItemSlot>> slots;  ///< The grenades, then the armour in the order of its slot types.
    Ref<ItemInformationUI> informationUI;
    Ref<ScrollView> scrollRect;
    Ref<Widget> content;
    Ref<Text> powerTmp;
    Ref<Text> defenceTmp;
    Ref<Text> nickTmp;
    Ref<Entity> emptyHint;     ///< Stands in for a grid with no cells.
    Ref<Entity> fighterStage;  ///< Filmed only while the window is shown.
    Asset<AudioClip> equipSound;
    Asset<AudioClip> takeOffSound;

    List<Ref<Item>> activeItems;
    // The totals as they are shown.
    int oldPow = 0;
    int oldDef = 0;
    const ItemSO* selected = nullptr;
    Ref<Item> lastSelected;
    Ref<Item> waitingGrenade;  ///< Other cells may be tapped before it gets its slot.
    Tween counting;
    Tween scrolling;
};

}  // namespace tolvane
