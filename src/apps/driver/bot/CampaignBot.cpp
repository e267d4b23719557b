/*
 * Takes a level from the menu to its victory window and back, adding one report per level and
 * noting the whole list again after each change; a defeat is noted before it throws.
 */
#include "apps/driver/bot/CampaignBot.h"

#include "game/core/data/GameData.h"

namespace tolvane {

CampaignBot::CampaignBot(Playtest& playtest, PlayStyle style)
    : playtest(playtest), style(style), menu(playtest) {}

void CampaignBot::PlayFromMenu(int level, bool hard) {
    menu.Await();
    // A level that has been won can only be played again as a hard run.
    const bool wonBefore =
        GameData::init->playerData.currentLevel >= GameData::init->maps[level - 1]->levelID;
    menu.StartLevel(level, hard || wonBefore);
    PlayLoadedLevel();
    menu.ComeHome();
    menu.TakeWinnings();
    // The report was filled before the winnings were taken, so money and equipment are read again.
    reports.back().NoteRecord();
    playtest.Note("levels", reports);
}

void CampaignBot::PlayLoadedLevel() {
    reports.push_back(LevelBot(playtest, style).Play());
    playtest.Note("levels", reports);
    if (const LevelReport& report = reports.back(); !report.won) {
        throw std::runtime_error(Concat("lost ", report.level, report.hard ? " as a hard run" : ""));
    }
}

}  // namespace tolvane
