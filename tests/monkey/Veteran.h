#pragma once

#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "game/core/data/PlayerData.h"
#include "game/ui/menu/map/TutorialStart.h"

namespace tolvane {

/// The profile of a player to whom every level and the base are open, and who can afford anything.
struct Veteran : TemporaryFolder {
    Veteran() {
        PlayerData record{.playerLevel = 12, .playerPoints = 11, .playerMoney = 500'000, .playerGold = 9000};
        record.currentLevel = 6;
        for (int id = 1; id <= 30; ++id) {
            record.myItems.push_back({.id = id, .progress = 1.0f, .count = 1});
        }
        Preferences prefs(Path());
        prefs.SetInt(TutorialStart::kDoneKey, 1);
        prefs.SetString("pData", ToJson(record));
    }
};

}  // namespace tolvane
