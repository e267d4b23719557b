#pragma once

#include "game/core/data/BuildingSO.h"
#include "game/core/data/ItemSO.h"

namespace tolvane {

/// The catalogues of items, base objects and avatars, and what the equipped armour adds up to.
class ItemsData final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Null when there is no such item, or it is not a `Kind`.
    template <class Kind = ItemSO>
    const Kind* GetItemByID(int id) const {
        return dynamic_cast<const Kind*>(FindItem(id));
    }

    /// Null when there is no such object, or it is not a `Kind`.
    template <class Kind = BuildingSO>
    const Kind* GetBildingByID(int id) const {
        return dynamic_cast<const Kind*>(FindBuilding(id));
    }

    /// How many of the item the player holds.
    int ItemCount(const ItemSO& data) const;
    const ItemSO* GetRandomItem() const;
    /// The first picture for a number that has none.
    const Picture& Avatar(int avatarID) const {
        return avaSprites[avaSprites.HasIndex(avatarID) ? avatarID : 0];
    }

    List<Asset<ItemSO>> itemsBase;
    List<Asset<BuildingSO>> buildings;
    List<Picture> avaSprites;

    // Sums over the equipped armour, which the inventory keeps up to date.
    std::uint16_t playerHP = 0;
    std::uint16_t playerArmor = 0;
    std::uint16_t playerSpeed = 0;
    std::uint16_t playerDmg = 0;
    std::uint16_t playerDist = 0;

private:
    const ItemSO* FindItem(int id) const;
    const BuildingSO* FindBuilding(int id) const;
};

}  // namespace tolvane
