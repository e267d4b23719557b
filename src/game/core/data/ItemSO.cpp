/*
 * Creates catalogue items of the right type, checks their fields and makes the weighted pick among
 * them. The Describe of weapons and armour runs the base one first, so the shared fields and the
 * drop rate check apply to them too. PickByDropRate then uses those rates as weights.
 */
#include "game/core/data/ItemSO.h"

namespace tolvane {
namespace {
const RegisterAssets<ItemSO> registered;
}

std::unique_ptr<ItemSO> ItemSO::OfKind(std::string_view kind) {
    if (kind == "weapon") {
        return std::make_unique<WeaponSO>();
    }
    if (kind == "armor") {
        return std::make_unique<ArmorSO>();
    }
    // An entry without a kind is a plain item, while an unknown kind gives null.
    return kind.empty() ? std::make_unique<ItemSO>() : nullptr;
}

void ItemSO::Describe(Fields& fields) {
    fields.Required("itemID", itemID);
    fields.Optional("dropRate", dropRate);
    fields.Required("icon", icon);
    fields.Required("itemName", itemName);
    fields.Required("slotType", slotType);
    fields.Optional("meshHP", meshHP);
    fields.Required("meshLP", meshLP);
    fields.Optional("materialHP", materialHP);
    fields.Optional("materialLP", materialLP);
    fields.Check(dropRate >= 0.0f && dropRate <= 1.0f, "dropRate lies between 0 and 1");
}

void WeaponDataSO::Describe(Fields& fields) {
    fields.Required("myType", myType);
    fields.Required("baseDistance", baseDistance);
    fields.Optional("baseDmgSoldiers", baseDmgSoldiers);
    fields.Optional("baseDmgVenicles", baseDmgVenicles);
    fields.Optional("effectTimeMultiplayer", effectTimeMultiplayer);
    fields.Required("reloadTime", reloadTime);
    fields.Optional("exlosionDelay", exlosionDelay);
}

void WeaponSO::Describe(Fields& fields) {
    ItemSO::Describe(fields);
    fields.Required("dataSO", dataSO);
    fields.Check(slotType == SlotType::weapon, "a grenade goes in a weapon slot");
}

void ArmorSO::Describe(Fields& fields) {
    ItemSO::Describe(fields);
    fields.Optional("hp", hp);
    fields.Optional("armor", armor);
    fields.Optional("speed", speed);
    fields.Optional("distance", distance);
    fields.Optional("dmg", dmg);
    // Relies on the order of SlotType: a value inserted before weapon would pass as an armour
    // slot.
    fields.Check(slotType < SlotType::weapon, "armour goes on the head, chest, accessory or boots slot");
}

const ItemSO* PickByDropRate(const List<const ItemSO*>& candidates) {
    float total = 0.0f;
    for (const ItemSO* item : candidates) {
        total += item->dropRate;
    }
    // Rates need not add up to 1. With 0.2, 0.3 and 0.5 and a draw of 0.4, left goes from 0.4 to
    // 0.2 to -0.1, so the second item is returned.
    float left = total * Random().Value();
    for (const ItemSO* item : candidates) {
        left -= item->dropRate;
        // If all rates are 0, left starts at 0; without the test of total the first item would be
        // returned.
        if (total > 0.0f && left <= 0.0f) {
            return item;
        }
    }
    Log::Error("Ошибка в алгоритме выбора предмета.");
    return nullptr;
}

}  // namespace tolvane
