/*
 * Adds up a player's equipment by looking up each slot's id, the first slots as grenades and the
 * rest as armour. An id with no item of the expected type adds nothing. Grenades feed only power,
 * while armour feeds both figures and the battle sums.
 */
#include "game/ui/menu/inventory/EquipmentTotals.h"

namespace tolvane {
namespace {

// What one unit of each counts for, where a point of damage or of health counts for 1.
constexpr float kRadiusWorth = 25.0f;
constexpr float kEffectTimeWorth = 25.0f;
constexpr int kArmorWorth = 25;
constexpr int kPercentWorth = 10;

}  // namespace

EquipmentTotals EquipmentTotals::Of(const PlayerData& player, const ItemsData& items) {
    EquipmentTotals totals;
    for (int slot = 0; slot < PlayerData::kEquipmentSlots; ++slot) {
        const int id = player.equiedItems[slot].id;
        if (slot < PlayerData::kGrenadeSlots) {
            if (const auto* grenade = items.GetItemByID<WeaponSO>(id)) {
                totals.Add(grenade->dataSO);
            }
        } else if (const auto* piece = items.GetItemByID<ArmorSO>(id)) {
            totals.Add(*piece);
        }
    }
    return totals;
}

void EquipmentTotals::Add(const WeaponDataSO& grenade) {
    const float perThrow = grenade.baseDmgSoldiers + grenade.baseDmgVenicles +
                           kRadiusWorth * grenade.baseDistance +
                           kEffectTimeWorth * grenade.effectTimeMultiplayer;
    // Damage of 100 in all, baseDistance 2 and effectTimeMultiplayer 1 make 175 a throw, and a
    // reloadTime of 5 turns that into 35.
    power = SaturatingAdd(power, TruncateToInt(perThrow / grenade.reloadTime));
}

void EquipmentTotals::Add(const ArmorSO& piece) {
    defence += piece.hp + kArmorWorth * piece.armor + kPercentWorth * piece.speed;
    power = SaturatingAdd(power, kPercentWorth * (piece.distance + piece.dmg));
    // These sums count modulo 65536, so a negative value still subtracts: 50 and -10 give 40.
    hp += static_cast<std::uint16_t>(piece.hp);
    armor += static_cast<std::uint16_t>(piece.armor);
    speed += static_cast<std::uint16_t>(piece.speed);
    dmg += static_cast<std::uint16_t>(piece.dmg);
    distance += static_cast<std::uint16_t>(piece.distance);
}

}  // namespace tolvane
