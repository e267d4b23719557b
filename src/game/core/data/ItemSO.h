#pragma once

#include "engine/models/Model.h"
#include "engine/widgets/Picture.h"
#include "game/Game.h"

namespace tolvane {

enum class SlotType { head, chest, accessory, boots, weapon, other };

struct ItemMaterial : Material {
    void Describe(Fields& fields) { DescribeMaterial(fields, *this); }
};

/// An entry of the item catalogue. A plain one is a reward that cannot be worn.
struct ItemSO {
    static constexpr std::string_view kFolder = "catalogues/items";
    static constexpr bool kManyPerFile = true;
    static std::unique_ptr<ItemSO> OfKind(std::string_view kind);

    static constexpr int kMoneyID = 101;
    static constexpr int kGoldID = 102;
    static constexpr int kProgressID = 999;  ///< Progress toward the item that is being unlocked.

    virtual ~ItemSO() = default;
    virtual void Describe(Fields& fields);

    int itemID = 0;
    float dropRate = 0.0f;  ///< Its weight in random picks.
    Picture icon;
    TextKey itemName;
    SlotType slotType = SlotType::head;
    Asset<ModelAsset> meshHP;  ///< For the preview; an item without one shows its icon there.
    Asset<ModelAsset> meshLP;  ///< For the item lying in the world.
    ItemMaterial materialHP;
    ItemMaterial materialLP;
};

/// What one kind of grenade does.
struct WeaponDataSO {
    enum class GrandeType { dmg, shock, poison, warp, defense, с4 };

    void Describe(Fields& fields);

    float baseDistance = 0.0f;  ///< The blast's radius.
    float baseDmgSoldiers = 0.0f;
    float baseDmgVenicles = 0.0f;
    float effectTimeMultiplayer = 0.0f;  ///< Shown in the inventory; no battle reads it.
    float reloadTime = 0.0f;             ///< Seconds.
    GrandeType myType = GrandeType::dmg;
    int exlosionDelay = 2000;  ///< Milliseconds from the landing to the blast.
};

struct WeaponSO final : ItemSO {
    void Describe(Fields& fields) override;

    WeaponDataSO dataSO;
};

struct ArmorSO final : ItemSO {
    void Describe(Fields& fields) override;

    int hp = 0;
    int armor = 0;  ///< Percent.
    int speed = 0;  ///< Percent.
    // These two count only in the inventory's power figure.
    int distance = 0;
    int dmg = 0;
};

/// One of the items, each as likely as its drop rate makes it. Null, and logged, when there is none to pick.
const ItemSO* PickByDropRate(const List<const ItemSO*>& candidates);

}  // namespace tolvane
