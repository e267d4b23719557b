#pragma once

#include "engine/widgets/Picture.h"
#include "game/Game.h"

namespace tolvane {

/// A battle of the campaign.
struct Map {
    static constexpr std::string_view kFolder = "catalogues/maps";
    static constexpr bool kManyPerFile = true;

    void Describe(Fields& fields);

    /// A map from this build index on shows as not ready, and cannot be played.
    static constexpr int kFirstUnreadyLevel = 7;
    bool IsReady() const { return levelID < kFirstUnreadyLevel; }

    TextKey nameKey;
    Picture iconSprite;
    int levelID = 0;  ///< The build index of its scene.
    int rewardMoney = 0;
    int rewardGold = 0;
    float levelTime = 0.0f;  ///< A win within this many seconds earns a star.
};

}  // namespace tolvane
