/*
 * Looks up items and buildings by ID and counts what the player holds. The public typed getters go
 * through FindItem and FindBuilding, which share one linear search with the uniqueness checks in
 * Describe. Stock counts come from the player's record, not from the catalogue.
 */
#include "game/core/data/ItemsData.h"

#include "game/core/data/GameData.h"

namespace tolvane {
namespace {

const RegisterComponents<ItemsData> registered;

template <class Entry>
const Entry* FindByID(const List<Asset<Entry>>& catalogue, int Entry::*key, int id) {
    // Empty assets are skipped before their key is read. The first match wins, which HasUniqueIDs
    // depends on.
    const auto found = std::ranges::find_if(
        catalogue, [&](const Asset<Entry>& entry) { return entry && entry.Get()->*key == id; });
    return found == catalogue.end() ? nullptr : found->Get();
}

template <class Entry>
bool HasUniqueIDs(const List<Asset<Entry>>& catalogue, int Entry::*key) {
    return std::ranges::all_of(catalogue, [&](const Asset<Entry>& entry) {
        // With IDs 5, 7, 5 the third entry finds the first one, a different object, so the check
        // fails. This compares addresses, not contents.
        return !entry || FindByID(catalogue, key, entry.Get()->*key) == entry.Get();
    });
}

}  // namespace

void ItemsData::Describe(Fields& fields) {
    fields.Required("itemsBase", itemsBase);
    fields.Required("buildings", buildings);
    fields.Required("avaSprites", avaSprites);
    fields.Check(HasUniqueIDs(itemsBase, &ItemSO::itemID), "two items share an itemID");
    fields.Check(HasUniqueIDs(buildings, &BuildingSO::id), "two buildings share an id");
    fields.Check(!avaSprites.empty(), "there has to be an avatar");
}

int ItemsData::ItemCount(const ItemSO& data) const {
    const PlayerData& player = GameData::init->playerData;
    // Items that are not equipped are searched first, and the count of the first match is returned
    // without adding up entries.
    for (const auto held :
         {std::span<const ItemData>(player.myItems), std::span<const ItemData>(player.equiedItems)}) {
        if (const auto found = std::ranges::find(held, data.itemID, &ItemData::id); found != held.end()) {
            return found->count;
        }
    }
    Log::Error("Cant Find Item");
    return 0;
}

const ItemSO* ItemsData::GetRandomItem() const {
    List<const ItemSO*> all;
    std::ranges::transform(itemsBase, std::back_inserter(all), &Asset<ItemSO>::Get);
    return PickByDropRate(all);
}

const ItemSO* ItemsData::FindItem(int id) const {
    return FindByID(itemsBase, &ItemSO::itemID, id);
}

const BuildingSO* ItemsData::FindBuilding(int id) const {
    return FindByID(buildings, &BuildingSO::id, id);
}

}  // namespace tolvane
