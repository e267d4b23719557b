/*
 * Moves the controls of the settings window and checks what reaches the stored preferences, the
 * menu music and the document popup. The constructor opens the settings tab, so each case starts
 * with the window active. Graphics are written at once, while other changes wait until the tab is
 * left or the app is paused.
 */
#include "game/core/data/Music.h"
#include "game/ui/menu/settings/SettingsWin.h"
#include "game/ui/menu/settings/TextWindow.h"
#include "tests/game/support/WindowTest.h"
#include "tests/support/OneAnswerServer.h"

namespace tolvane {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class SettingsWinTest : public WindowTest {
protected:
    SettingsWinTest() {
        EnterMenu();
        OpenTab("SettingsTab");
    }

    // Parses the saved text afresh on each call, so it shows what was written and not the live
    // settings. Text that cannot be parsed gives default settings.
    static SettingsData Stored() {
        return FromJson<SettingsData>(Platform::Prefs().GetString("settingsData")).value_or(SettingsData{});
    }

    static TextWindow& Popup() { return *Find<TextWindow>("DocumentPopup"); }
    static std::string Document() { return Find<Text>("Document")->Reading(); }
};

TEST_F(SettingsWinTest, GraphicsAreSavedAtOnceAndTheRestOnClosing) {
    EXPECT_TRUE(Shows(Concat("Version:", Platform::Version())));
    Find<Slider>("GraphicsBar")->SetValue(1);
    // The bar's full value of 1 is stored as graphics level 2.
    EXPECT_EQ(Stored().graphic, 2);
    Find<Slider>("VolumeBar")->SetValue(0.2f);
    Find<Slider>("MusicSwitch")->SetValue(0);
    // The switch is already at 0 on screen; the stored 1 shows that this change is still waiting.
    EXPECT_EQ(Stored().music, 1);

    OpenTab("MapTab");
    EXPECT_EQ(Stored().music, 0);
    EXPECT_FLOAT_EQ(Stored().volume, 0.2f);
}

TEST_F(SettingsWinTest, TheMusicSwitchStopsTheMenuThemeAndBringsItBackFadingInOverFiveSeconds) {
    const AudioSource& music = *Data().music->aS;
    Run(5s);  // The theme has faded in since the menu opened.
    // Becomes the level that the new fade climbs to, so the numbers below are shares of 0.8.
    Data().settingsData.volume = 0.8f;
    Find<Slider>("MusicSwitch")->SetValue(0);
    EXPECT_FALSE(music.IsPlaying());

    Find<Slider>("MusicSwitch")->SetValue(1);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.Clip(), Asset<AudioClip>::Named("music_menu"));
    EXPECT_TRUE(music.loop);
    EXPECT_EQ(music.volume, 0);
    Run(2.5s);
    EXPECT_NEAR(music.volume, 0.6f, 0.05f);  // Three quarters of the way, as the fade eases out.
    // At 4.5 seconds the fade must still fall short, and at 5.1 it must be complete, which
    // brackets its length of five seconds.
    Run(2s);
    EXPECT_LT(music.volume, 0.8f);
    Run(0.6s);
    EXPECT_FLOAT_EQ(music.volume, 0.8f);
}

TEST_F(SettingsWinTest, LeavingTheGameFromTheWindowSavesToo) {
    Find<Slider>("VibrationSwitch")->SetValue(0);
    runtime.SetAppPaused(true);
    EXPECT_EQ(Stored().vibro, 0);
}

TEST_F(SettingsWinTest, TheLinksOpenInTheBrowser) {
    List<std::string> opened;
    platform.e_openLink.Subscribe(&Data(), [&](const std::string& link) { opened.push_back(link); });
    Tap("RateButton");
    Tap("SupportButton");
    EXPECT_THAT(opened, ElementsAre(testing::EndsWith("/store"), testing::EndsWith("/support")));
}

TEST_F(SettingsWinTest, ADocumentShowsAfterThePopIn) {
    Tap("TermsButton");
    // The loading notice has to stay up while the popup is still opening, even if the text arrives
    // sooner.
    EXPECT_EQ(Document(), Localize("loading"));
    Run(1.5s);
    EXPECT_THAT(Document(), StartsWith("Terms of use"));
    Tap(CenterOf(*Popup().transform->Find("Close")->entity->Get<Widget>()));
    EXPECT_FALSE(Popup().entity->IsActive());
}

TEST_F(SettingsWinTest, TagsInADocumentFromTheWebAreShownAsTheyStand) {
    // The answer is made of markup on purpose. Reading gives the text as displayed, so equality
    // means that the tags were not interpreted.
    const std::string text = "<size=900%>Terms<sprite=8>";
    const OneAnswerServer server(Response("200 OK", text));
    Popup().Activate(server.address);
    platform.Update();
    Run(2s);
    EXPECT_EQ(Document(), text);
}

TEST_F(SettingsWinTest, AFetchThatWasCancelledOrFailedNeverShows) {
    // Hiding cancels the first fetch, and the second asks for a document that does not exist.
    // Neither a late text nor a failure may replace the loading notice.
    Popup().Activate("PP.txt");
    Popup().Hide();
    Popup().Activate("Missing.txt");
    Run(2s);
    EXPECT_EQ(Document(), Localize("loading"));

    // An ordinary fetch afterwards shows that the cancelled and failed ones leave nothing stuck.
    Popup().Activate("PP.txt");
    Run(2s);
    EXPECT_THAT(Document(), StartsWith("Privacy policy"));
}

}  // namespace
}  // namespace tolvane
