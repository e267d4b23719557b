#pragma once

#include "engine/widgets/Widgets.h"
#include "game/core/data/ItemSO.h"
#include "game/core/data/PlayerData.h"

namespace tolvane {

class InventoryWin;

/// A place on the fighter for a grenade or a piece of armour. One without a button is only an item's picture.
class ItemSlot final : public Component {
public:
    using SlotType = tolvane::SlotType;

    void Describe(Fields& fields) override;

    /// Null for an empty slot. `data` is an entry of the player's `equiedItems`.
    void LoadItem(const ItemSO* item, const ItemData* data, Ref<InventoryWin> win);
    /// Its tap.
    void Touch();
    /// Wobbles, as one of the slots that a grenade can go into, until StopMove.
    void ActiveWear();
    void StopMove();
    /// Shows that it has just been given something.
    void Bounce();

    const ItemSO* myItem() const { return shown; }
    const ItemData* itemData() const { return record; }

    int slotID = 0;  ///< Its index in `equiedItems`.
    SlotType mySlot = SlotType::head;
    bool activeForSwitch = false;

private:
    void OnLoad() override;

    void ShowItem();
    void SetWaiting(bool waiting);

    Ref<Button> button;
    Ref<Image> icon;
    Picture baseIcon;  ///< For while it is empty.
    Color baseColor;
    // Each may be none.
    Ref<Entity> whenFilled;
    Ref<Entity> whenWaiting;

    Ref<InventoryWin> inventory;
    const ItemSO* shown = nullptr;
    const ItemData* record = nullptr;
    Tween tw;
};

}  // namespace tolvane
