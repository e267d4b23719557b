#pragma once

#include "engine/widgets/Widgets.h"
#include "game/core/data/ItemSO.h"

namespace tolvane {

class InventoryWin;

/// A cell of the inventory's grid: an item that is owned, or the part of one that has been collected.
class Item final : public Component {
public:
    void Describe(Fields& fields) override;

    /// The cell stays blank for a moment, and then pops in.
    Task LoadData(const ItemSO* data, float progress, Ref<InventoryWin> inv);
    /// Its tap.
    void Activate();
    /// Leaves the grid at once, and is destroyed.
    void Discard();

    const ItemSO* myItemData = nullptr;

private:
    void OnLoad() override;

    void ShowAmount();

    Ref<Button> button;
    Ref<Image> icon;
    Ref<Text> countTmp;
    // They darken the share of the card and of the icon that is still missing.
    Ref<ImageGradient> grad1;
    Ref<ImageGradient> grad2;

    Ref<InventoryWin> inventory;
    float pr = 0.0f;
};

}  // namespace tolvane
