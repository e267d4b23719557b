#pragma once

#include "engine/widgets/Picture.h"
#include "game/Game.h"

namespace tolvane {

class Weapon;

/// An entry of the catalogue of what a versus base can hold. A plain one is a cover or a prop.
struct BuildingSO {
    enum class BuildingType { damage, defense, props };

    static constexpr std::string_view kFolder = "catalogues/buildings";
    static constexpr bool kManyPerFile = true;
    static std::unique_ptr<BuildingSO> OfKind(std::string_view kind);

    /// The main building of a base has this id plus the base's level; everything else has a lower one.
    static constexpr int kMainBuildingID = 100;

    virtual ~BuildingSO() = default;
    virtual void Describe(Fields& fields);

    TextKey nameObj;
    int id = 0;
    Template<> obj;
    Picture icon;
    float radius = 0.0f;  ///< Of its footprint.
    float durability = 0.0f;
    int priceMoney = 0;
    int priceGold = 0;  ///< Above 0, it is paid instead of the money.
    BuildingType myType = BuildingType::damage;
};

struct UnitSO final : BuildingSO {
    void Describe(Fields& fields) override;

    Template<Weapon> weapon;
    List<int> modelPresset;  ///< The seven numbers of its look.
    float speed = 0.0f;
};

struct MineSO final : BuildingSO {
    void Describe(Fields& fields) override;

    int dmg = 0;
    float distance = 0.0f;
};

/// The main building of one base level, and how much that level may hold.
struct BaseSO final : BuildingSO {
    void Describe(Fields& fields) override;

    int allyAwaliable = 0;
    int mineAwaliable = 0;
    int buildingAwaliable = 0;
};

}  // namespace tolvane
