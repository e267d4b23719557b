/*
 * Checks the two windows that stop a battle: the pause window, with its skills and settings, and
 * the choice of a skill after a box is captured. The tests open and close them by taps and watch
 * the time scale, the fighter's movement flag and what is stored. A window has to give back just
 * what it took, so many cases change the game while one is open, by a death, a second call or a
 * return to the app. The skill list and the users are set up before the step that reads them.
 */
#include "engine/audio/Audio.h"
#include "game/core/data/Music.h"
#include "game/ui/battle/PauseGameWin.h"
#include "game/ui/battle/SkillBox.h"
#include "game/versus/Game_Services.h"
#include "game/versus/match/PvpLoaderUI.h"
#include "tests/game/hud/HudTest.h"

namespace tolvane {
namespace {

using SkillType = SkillSO::SkillType;

class PauseTest : public HudTest {
protected:
    // The kind has to be in the skill list, since the entry found is used as it is.
    static void Learn(SkillType kind) {
        Fighter().AddSkill(*std::ranges::find(Data().skills->mySkills, kind, &SkillSO::myType));
    }

    // Read from the stored text and not from the settings in memory, so it tells what was really
    // saved. Something must have been saved before.
    static SettingsData StoredSettings() {
        return FromJson<SettingsData>(Platform::Prefs().GetString("settingsData")).value();
    }

    void LeaveAndReturn() {
        GameData::gameLoaded = true;
        World::Current().NotifyAppPause(true);
        World::Current().NotifyAppPause(false);
        Step(2);
    }
};

TEST_F(PauseTest, ItStopsACampaignBattleButNotAVersusOne) {
    StartBattle();
    for (const bool versus : {false, true}) {
        Hub().pvpMode = versus;
        Tap("Pause");
        // In a versus battle only the fighter's own movement stops, and the clock runs on.
        EXPECT_EQ(Clock::Scale(), versus ? 1.0f : 0.0f);
        EXPECT_FALSE(Movement()._activated);
        Tap("Resume");
        EXPECT_EQ(Clock::Scale(), 1.0f);
        EXPECT_TRUE(Movement()._activated);
        EXPECT_FALSE(Shows("Paused"));
    }
}

TEST_F(PauseTest, ClosingItGivesMovementBackOnlyToALivingFighterWhoHadIt) {
    StartBattle();
    // He had no movement before the pause, so closing the window must not give him any.
    Movement()._activated = false;
    Tap("Pause");
    Tap("Resume");
    EXPECT_FALSE(Movement()._activated);

    Movement()._activated = true;
    // Under a versus pause the clock runs on, so he can die while the window is open.
    Hub().pvpMode = true;
    Tap("Pause");
    Kill();
    Tap("Resume");
    EXPECT_FALSE(Movement()._activated);
}

TEST_F(PauseTest, AVersusBattleCanBeGivenUpOnce) {
    Data().gameServices->playerUser = std::make_shared<TolvaneUser>();
    Data().gameServices->enemyrUser = std::make_shared<TolvaneUser>();
    StartLevel("PvP");
    Tap("Pause");
    EXPECT_FALSE(Part("PauseHome")->IsActive());
    Tap("PauseLeave");
    // The battle is already being left, and this second call must not bring a second loader.
    Gui().LeavePvPBattle();
    Run(0.3s);
    EXPECT_FALSE(Shows("Paused"));
    EXPECT_EQ(World::FindAll<PvpLoaderUI>().Count(), 1);
}

TEST_F(PauseTest, ComingBackToTheGameOpensItUnlessTheBattleIsWon) {
    StartLevel("Level1");
    Learn(SkillType::Dmg);
    LeaveAndReturn();
    // Coming back with the window already open must not list the skill twice or need a second
    // Resume.
    LeaveAndReturn();
    EXPECT_EQ(Clock::Scale(), 0.0f);
    EXPECT_EQ(Part("PauseWindow")->GetAllInChildren<SkillLine>().Count(), 1);
    Tap("Resume");
    EXPECT_EQ(Clock::Scale(), 1.0f);

    Gui().ShowEndGameMenu();
    LeaveAndReturn();
    EXPECT_FALSE(Shows("Paused"));
    EXPECT_EQ(Clock::Scale(), 1.0f);
}

TEST_F(PauseTest, SkillsAreSummedByKindWithTheLargestGroupFirst) {
    StartBattle();
    using enum SkillType;
    // Three Damage skills of 10% each are summed to 30%. Armor comes before Regeneration though it
    // was learned later, and Money gets no line.
    for (const SkillType kind : {RegenHP, Dmg, Money, Armor, Dmg, Dmg}) {
        Learn(kind);
    }
    Tap("Pause");
    List<std::string> lines;
    for (const Ref<SkillLine>& line : Gui().pauseWin->lines) {
        lines.push_back(Concat(line->iconsTr->ChildCount(), " ", line->distTmp->Get()));
    }
    EXPECT_THAT(lines, testing::ElementsAre("3 Damage increased by 30%", "1 Armor increased by 10%",
                                            "1 Regeneration 1 hp persecond"));
}

TEST_F(PauseTest, SettingsTakeEffectAtOnceAndTheGraphicsLevelSavesThem) {
    StartBattle();
    Data().settingsData.graphic = 2;
    Data().SaveSettings();
    Data().music->Game();
    Tap("Pause");
    Tap("SettingsTab");
    // Levels 0 to 2 are spread over the bar from 0 to 1, so level 2 fills it.
    EXPECT_EQ(Part<Slider>("GraphicsBar")->Value(), 1.0f);

    Tap("MusicSwitch");
    Tap("VibrationSwitch");
    Part<Slider>("VolumeBar")->SetValue(0.25f);
    EXPECT_FALSE(Data().music->aS->IsPlaying());
    EXPECT_EQ(Audio::MasterVolume(), 0.25f);
    // The switches and the volume act at once, but the stored settings still have the old music
    // value.
    EXPECT_EQ(StoredSettings().music, 1);

    // A tap on the middle of the bar picks level 1, and that saves the other changes with it.
    Tap("GraphicsBar");
    EXPECT_EQ(Platform::QualityLevel(), 1);
    const SettingsData stored = StoredSettings();
    EXPECT_EQ(std::tuple(stored.graphic, stored.music, stored.vibro, stored.volume),
              std::tuple(1, 0, 0, 0.25f));

    Tap("Resume");
    Tap("Pause");
    // The window opens on its first tab again, not on the settings where it was closed.
    EXPECT_FALSE(Shows("Graphics"));
}

class SkillChoiceTest : public HudTest {
protected:
    // The box is 1.8 ahead, near enough for the fighter to capture it without moving. A failed
    // ASSERT ends only this method, not the test that called it.
    void Capture() {
        StartBattle("[{ template: level/skill_box, position: [0, 0, 1.8] }]");
        box = Find<SkillBox>("SkillBox");
        ASSERT_TRUE(RunUntil([this] { return box->collected; }, 3s));
    }

    // To be called before Capture, so that the offer comes from the shortened list.
    static void KeepOnlySkills(int count) { Data().skills->mySkills.resize(count); }

    Ref<SkillBox> box;
};

TEST_F(SkillChoiceTest, ACapturedBoxFreezesTheBattleUntilOneSkillIsTaken) {
    KeepOnlySkills(3);
    Capture();
    // The opening plays at normal speed for the first half second, and the battle stands still
    // before a whole one has passed.
    Run(0.5s);
    EXPECT_EQ(Clock::Scale(), 1.0f);
    Run(0.5s);
    EXPECT_EQ(Clock::Scale(), 0.0f);
    EXPECT_FALSE(box->_skillSelected || box->interestArea.active);
    // Read before the cards are touched, to be compared with the skill he gets.
    const std::string offered = Part("Skill1")->GetInChildren<Text>()->Get();

    // Two fingers, on two cards at once.
    for (const auto push : {&Input::PushTouchDown, &Input::PushTouchUp}) {
        push(0, CenterOf("Skill1"));
        push(1, CenterOf("Skill2"));
        Step();
    }
    // A choice has been made, so this third card must not add another skill.
    Tap("Skill0");
    EXPECT_EQ(Clock::Scale(), 1.0f);
    EXPECT_TRUE(box->_skillSelected);
    ASSERT_EQ(Fighter().mySkills.Count(), 1);
    EXPECT_EQ(Localize(EnumName(Fighter().mySkills[0]->myType)), offered);
    Run(4s);
    EXPECT_FALSE(Part("SkillChoice")->IsActive() || GUI::activeWindow);
}

TEST_F(SkillChoiceTest, ABoxOpensTwiceAsFastWithAnAllyInIt) {
    StartBattle("[{ template: level/skill_box, position: [0, 0, 20] }]");
    box = Find<SkillBox>("SkillBox");
    const Seconds alone(box->timeToCollect);
    MoveFighter({0, 0, 18.2f});
    Run(alone * 0.9f);
    MoveFighter(kZero);
    Place("allies/ally", {1.6f, 0, 20});
    // The fighter left at nine tenths of the time, and an ally alone does not open the box.
    Run(alone);
    ASSERT_FALSE(box->collected);

    MoveFighter({0, 0, 18.2f});
    // Counted from nothing, 0.6 of the time at double speed makes 1.2, which is enough; at single
    // speed it would fall short.
    Run(alone * 0.6f);
    EXPECT_TRUE(box->collected);
}

TEST_F(SkillChoiceTest, ATapSkipsTheOpeningAndSpareCardsAreHidden) {
    KeepOnlySkills(2);
    Capture();
    // This tap ends the opening and freezes the battle at once, but must not also take the card
    // under it.
    Tap(Vec2{360.0f, 640.0f});
    EXPECT_EQ(Clock::Scale(), 0.0f);
    EXPECT_TRUE(Fighter().mySkills.empty());
    EXPECT_TRUE(Part("Skill1")->IsActive());
    EXPECT_FALSE(Part("Skill2")->IsActive());
}

TEST_F(SkillChoiceTest, DyingWhileItOpensDoesNotFreezeTheGameForGood) {
    Capture();
    Kill();
    // The choice still comes up after his death and stops the clock. Taking a skill has to start
    // it again, or the menu with Restart would never appear.
    ASSERT_TRUE(RunUntil([] { return Clock::Scale() == 0.0f; }, 3s));
    Tap("Skill1");
    EXPECT_TRUE(RunUntil([] { return Shows("Restart"); }, 10s));
}

}  // namespace
}  // namespace tolvane
