/*
 * Starts the game's data without a boot, reads back the stored player record, and waits for the
 * online login.
 */
#include "tests/game/support/GameTest.h"

#include "game/versus/Game_Services.h"

namespace tolvane {

GameTest::GameTest() {
    GameData::StartWithoutBoot();
}

PlayerData GameTest::StoredRecord() {
    return FromJson<PlayerData>(Platform::Prefs().GetString("pData")).value();
}

void GameTest::GoOnline() {
    Data().gameServices->Activate();
    ASSERT_TRUE(RunUntil([] { return Data().gameServices->connected; }));
}

}  // namespace tolvane
