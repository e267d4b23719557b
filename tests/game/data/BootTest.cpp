/*
 * Drives the game from the boot scene to the menu and checks what an app pause does on each side
 * of that change, then follows the music's volume as enemies fall. The boot case loads the scene
 * itself, while the music case starts from the fixture's game data.
 */
#include "engine/scene/Scenes.h"
#include "game/core/data/Music.h"
#include "game/ui/menu/LoadingUI.h"
#include "tests/game/support/GameTest.h"

namespace tolvane {
namespace {

class BootTest : protected TestDevice, public SceneTest {};

TEST_F(BootTest, TheBarFillsAndTheMenuTakesOver) {
    Scenes::LoadNow("Boot");
    Run(1s);
    runtime.SetAppPaused(true);
    EXPECT_EQ(Clock::Scale(), 1.0f) << "a pause does nothing before the menu is ready";
    runtime.SetAppPaused(false);

    ASSERT_TRUE(RunUntil([] { return GameData::gameLoaded; }));
    Run(1.2s);
    const Ref<LoadingUI> screen = World::Find<LoadingUI>();
    EXPECT_EQ(screen->loadingRect->Width(), screen->TrackWidth() - 30);
    Run(0.2s);
    EXPECT_EQ(Scenes::ActiveName(), "Menu");
    EXPECT_FALSE(screen);
    EXPECT_EQ(GameData::init->GetCurrentMapData(), "Error");

    // Nothing between this change and the check asks for a save, so the text found in the
    // preferences must come from the pause itself.
    GameData::init->playerData.playerExp = 17;
    runtime.SetAppPaused(true);
    EXPECT_EQ(Clock::Scale(), 0.0f);
    EXPECT_THAT(Platform::Prefs().GetString("pData"), testing::HasSubstr(R"("playerExp":17)"));
    runtime.SetAppPaused(false);
    EXPECT_EQ(Clock::Scale(), 1.0f);
}

using MusicTest = GameTest;

TEST_F(MusicTest, TheBattleThemeFollowsTheNumberOfEnemies) {
    Music& music = *Data().music;
    Data().settingsData.volume = 0.8f;
    music.Game();
    EXPECT_EQ(music.aS->volume, 0.0f);
    music.ControllCount(6);
    // Each volume is half the one before, starting at the 0.8 set above. The steps build on one
    // another, so their order matters.
    for (const auto& [kills, volume] : {std::pair(0, 0.8f), {4, 0.4f}, {1, 0.2f}, {5, 0.1f}}) {
        music.KillEnemy(kills);
        Run(2s);
        EXPECT_FLOAT_EQ(music.aS->volume, volume);
    }
    Data().settingsData.music = 0;
    music.Menu();
    EXPECT_FALSE(music.aS->IsPlaying());
}

}  // namespace
}  // namespace tolvane
