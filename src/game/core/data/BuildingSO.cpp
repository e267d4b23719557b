/*
 * Builds the catalogue's entries from data. The kind picks the type to create, and that type's
 * Describe then names the fields to read, the shared ones first and its own after them.
 */
#include "game/core/data/BuildingSO.h"

#include "game/world/enemies/Weapon.h"

namespace tolvane {
namespace {
const RegisterAssets<BuildingSO> registered;
}

std::unique_ptr<BuildingSO> BuildingSO::OfKind(std::string_view kind) {
    if (kind == "unit") {
        return std::make_unique<UnitSO>();
    }
    if (kind == "mine") {
        return std::make_unique<MineSO>();
    }
    if (kind == "base") {
        return std::make_unique<BaseSO>();
    }
    // No kind means a plain entry, while an unknown one gives null, so the caller must check the
    // result.
    return kind.empty() ? std::make_unique<BuildingSO>() : nullptr;
}

void BuildingSO::Describe(Fields& fields) {
    fields.Required("id", id);
    fields.Required("nameObj", nameObj);
    fields.Required("obj", obj);
    fields.Required("icon", icon);
    fields.Required("radius", radius);
    // An entry may leave out its durability and prices, which then stay 0; without a gold price it
    // is sold for money.
    fields.Optional("durability", durability);
    fields.Optional("priceMoney", priceMoney);
    fields.Optional("priceGold", priceGold);
    fields.Required("myType", myType);
}

void UnitSO::Describe(Fields& fields) {
    BuildingSO::Describe(fields);
    fields.Required("weapon", weapon);
    fields.Required("modelPresset", modelPresset);
    fields.Required("speed", speed);
}

void MineSO::Describe(Fields& fields) {
    BuildingSO::Describe(fields);
    fields.Required("dmg", dmg);
    fields.Required("distance", distance);
}

void BaseSO::Describe(Fields& fields) {
    BuildingSO::Describe(fields);
    fields.Required("allyAwaliable", allyAwaliable);
    fields.Required("mineAwaliable", mineAwaliable);
    fields.Required("buildingAwaliable", buildingAwaliable);
    // The level is the id minus 100, so 103 is level 3. An id of exactly 100 fails, which makes 1
    // the lowest level.
    fields.Check(id > kMainBuildingID, "a main building's id is 100 plus its level");
}

}  // namespace tolvane
