/*
 * Pays a track's reward into the player's record and finds its picture. Progress goes to one item
 * at a time, kept in nextItemToOpen. Icon and Pay both look it up through ItemBeingUnlocked, so
 * asking for a picture can already change the record.
 */
#include "game/ui/menu/rewards/Reward.h"

#include "game/core/data/GameData.h"

namespace tolvane {
namespace {

constexpr float kPercent = 100.0f;

const ItemSO* ItemBeingUnlocked() {
    PlayerData& record = GameData::init->playerData;
    const ItemSO* item = GameData::init->items->GetItemByID(record.nextItemToOpen);
    if (!item) {
        item = record.FindNewItem();
        // Remembering the draw keeps the picture and the later payment on the same item.
        record.nextItemToOpen = item ? item->itemID : -1;
    }
    return item;
}

void AddProgress(const ItemSO& item, float share) {
    PlayerData& record = GameData::init->playerData;
    const ItemData* held = record.CheckItem(item.itemID);
    const float progress = (held ? held->progress : 0.0f) + share;
    if (held) {
        Log::Error("Progress: ", progress, " Was: ", held->progress, " ID: ", item.itemID);
    }
    // A count of 25 on an item held at 0.8 makes 1.05: the item is finished, and clearing the mark
    // lets another be drawn. AddItem gets the new total, not the share.
    if (progress >= 1.0f) {
        record.nextItemToOpen = -1;
    }
    GameData::init->AddItem(item.itemID, progress);
}

}  // namespace

void Reward::Describe(Fields& fields) {
    fields.Required("item", item);
    fields.Required("count", count);
    fields.Check(count > 0, "a reward gives something");
}

Picture Reward::Icon() const {
    const ItemSO* shown = IsProgress() ? ItemBeingUnlocked() : item.Get();
    return shown ? shown->icon : Picture();
}

void Reward::Pay(Ref<Transform> from) const {
    GameData& data = *GameData::init;
    if (item->itemID == ItemSO::kGoldID) {
        data.AddGold(count, from);
    } else if (item->itemID == ItemSO::kMoneyID) {
        data.AddMoney(count, from);
    } else if (const ItemSO* unlocking = IsProgress() ? ItemBeingUnlocked() : nullptr) {
        AddProgress(*unlocking, static_cast<float>(count) / kPercent);
    } else {
        // No item is left to unlock, or the item is of no kind handled above. Nothing is paid, but
        // the caller's mark that the reward is taken still gets saved.
        data.SaveData();
    }
}

}  // namespace tolvane
