#pragma once

#include "game/ui/menu/inventory/InventoryWin.h"

namespace tolvane {

/// The pop-up over a tapped item: its picture, and buttons to read about it and to put it on or take it off.
class SelectionMenuUI final : public Component {
public:
    void Describe(Fields& fields) override;

    void LoadInfo(const ItemSO& selected, Ref<InventoryWin> win, InventoryWin::Place sl, float progress);
    /// Lays its picture over a cell or slot. The buttons go below, or above where there is no room.
    void MoveOver(Ref<Widget> tapped);
    void Hide();

    // Both are none while it is hidden.
    const ItemSO* myItem() const { return shown; }
    Ref<Widget> Covered() const { return covered; }

    Ref<Widget> myRt;

private:
    Ref<Widget> buttons;
    Ref<Button> buttonInfo;
    Ref<Button> buttonEquip;
    Ref<Text> infoTmp;
    Ref<Text> equipTmp;
    Ref<ItemSlot> itemSlot;

    const ItemSO* shown = nullptr;
    Ref<Widget> covered;
};

}  // namespace tolvane
