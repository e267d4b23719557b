#pragma once

#include "game/core/data/ItemsData.h"
#include "game/core/data/PlayerData.h"

namespace tolvane {

/// What all that a player has equipped adds up to.
struct EquipmentTotals {
    static EquipmentTotals Of(const PlayerData& player, const ItemsData& items);

    // Figures to compare equipment by.
    int power = 0;
    int defence = 0;

    // The armour's sums, which the fighter takes into battle.
    std::uint16_t hp = 0;
    std::uint16_t armor = 0;
    std::uint16_t speed = 0;
    std::uint16_t dmg = 0;
    std::uint16_t distance = 0;

private:
    void Add(const WeaponDataSO& grenade);
    void Add(const ArmorSO& piece);
};

}  // namespace tolvane
