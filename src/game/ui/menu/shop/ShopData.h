#pragma once

// What the shop lists.

#include "game/core/data/ItemSO.h"

namespace tolvane {

enum class CurrencyType { money, gold, gear };

/// A piece of gear and its price.
struct ItemSlotData {
    void Describe(Fields& fields) {
        fields.Required("item", item);
        fields.Required("currencyType", currencyType);
        fields.Required("price", price);
    }

    Asset<ItemSO> item;
    CurrencyType currencyType = CurrencyType::money;
    int price = 0;
};

/// A pack of money or gold.
struct MoneySlotData {
    void Describe(Fields& fields) {
        fields.Optional("spriteID", spriteID);
        fields.Required("item", item);
        fields.Optional("key", key);
        fields.Required("count", count);
        fields.Optional("buyPrice", buyPrice);
    }

    int spriteID = 0;
    Asset<ItemSO> item;
    std::string key;
    int count = 0;
    int buyPrice = 0;
};

/// A pack of gold by its name alone. The shop lists its gold as MoneySlotData, which also has an amount.
struct GoldSlotData {
    Asset<ItemSO> item;
    std::string key;
};

}  // namespace tolvane
