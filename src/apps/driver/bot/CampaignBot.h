#pragma once

#include "apps/driver/bot/LevelBot.h"
#include "apps/driver/bot/MenuBot.h"

namespace tolvane {

/// Plays campaign levels, and keeps the playtest's result up to date with how each went.
class CampaignBot {
public:
    explicit CampaignBot(Playtest& playtest, PlayStyle style = PlayStyle::Careful);

    /// From the menu through the level, counted from 1, and back, where he takes his winnings.
    void PlayFromMenu(int level, bool hard = false);
    /// Plays the level that is loaded up to its victory window. A defeat throws.
    void PlayLoadedLevel();

private:
    Playtest& playtest;
    const PlayStyle style;
    MenuBot menu;
    List<LevelReport> reports;
};

}  // namespace tolvane
