/*
 * Registers the campaign's battles as assets and names their stored fields; the rewards and the
 * time for a star are optional.
 */
#include "game/core/data/Map.h"

namespace tolvane {
namespace {
const RegisterAssets<Map> registered;
}

void Map::Describe(Fields& fields) {
    fields.Required("nameKey", nameKey);
    fields.Required("iconSprite", iconSprite);
    fields.Required("levelID", levelID);
    fields.Optional("rewardMoney", rewardMoney);
    fields.Optional("rewardGold", rewardGold);
    fields.Optional("levelTime", levelTime);
}

}  // namespace tolvane
