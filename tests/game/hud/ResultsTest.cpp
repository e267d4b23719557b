/*
 * Plays the end-of-battle windows through taps and elapsed time. VictoryTest opens the victory
 * window directly, taps past its opening and reads stars, pay and kills from the parts on screen,
 * while DefeatTest extends it by killing the fighter and working the revive offer. Money and gold
 * are compared both in the live record and in the stored one, so a payment must be made and also
 * saved.
 */
#include "game/ui/battle/SkillBox.h"
#include "game/world/allies/NPCZone.h"
#include "game/world/zones/FirstAidZone.h"
#include "tests/game/hud/HudTest.h"

namespace tolvane {
namespace {

class VictoryTest : public HudTest {
protected:
    /// Wins, skips the opening, and answers how many stars are shown.
    int Win() {
        // The tap ends the opening, and the 1.5 seconds after it let the stars appear before they
        // are counted.
        Gui().ShowEndGameMenu();
        Run(0.1s);
        TapAside();
        Run(1.5s);
        int stars = 0;
        for (int i = 0; i < 5; ++i) {
            stars += Part(Concat("Star", i))->IsActive() ? 1 : 0;
        }
        return stars;
    }

    // The window is destroyed and a frame is run, so that the next Win() in the same level counts
    // the stars of a new window and not of this one.
    int WinAndClose() {
        const int stars = Win();
        Part("Victory")->Destroy();
        Step();
        return stars;
    }

    [[nodiscard]] bool Reaches(std::string_view scene) {
        // Loading a scene takes several frames, so the name is polled rather than read once.
        return RunUntil([&] { return Scenes::ActiveName() == scene; });
    }
};

TEST_F(VictoryTest, EachGoalEarnsAStarAndTheBestCountIsKept) {
    StartLevel("Level1");
    const auto aid = Place<FirstAidZone>("level/first_aid", {50, 0, 0});
    const auto captives = Place<NPCZone>("level/captives", {60, 0, 0});
    const auto box = Place<SkillBox>("level/skill_box", {70, 0, 0});
    for (const Ref<CaptureZone>& zone : World::FindAll<CaptureZone>()) {
        zone->collected = true;
    }
    EXPECT_EQ(WinAndClose(), 5);
    // Each change from here on spoils one more goal and leaves the earlier ones spoiled, so the
    // count falls from 5 to 1 a star at a time.
    box->collected = false;
    EXPECT_EQ(WinAndClose(), 4);
    captives->collected = false;
    EXPECT_EQ(WinAndClose(), 3);
    aid->used = true;
    EXPECT_EQ(WinAndClose(), 2);
    // Moving the start back by the whole time allowed makes the level overdue without waiting for
    // it.
    Hub().levelStartTime -= Data().GetCurrentMapDataSO()->levelTime;
    EXPECT_EQ(WinAndClose(), 1);
    // The last win earned 1 star, yet the 5 of the first remain: a worse result must not overwrite
    // a better one.
    EXPECT_EQ(Record().levels[2].starsBest, 5);
    EXPECT_TRUE(Record().levels[2].hardMode);
}

TEST_F(VictoryTest, GoalsThatALevelLacksCountAsMet) {
    StartBattle();
    EXPECT_EQ(Win(), 4);
}

TEST_F(VictoryTest, ItPaysAndSavesOnceWhenTheOpeningEndsAndLeadsOn) {
    StartLevel("Level1");
    Fighter().moneyCollected = 37;
    // The pay is the map's own reward plus the 37 picked up in battle.
    const int pay = Data().GetCurrentMapDataSO()->rewardMoney + 37;
    const int before = Record().playerMoney;
    Gui().ShowEndGameMenu();
    Run(3s);
    // Three seconds in, the opening still runs and nothing is paid yet.
    EXPECT_EQ(Record().playerMoney, before);
    Run(4s);
    TapAside();
    Tap("Video");
    EXPECT_FALSE(Part("Video")->IsActive());
    // An exact sum catches a second payment, whether from the tap aside or from the video button.
    EXPECT_EQ(StoredRecord().playerMoney, before + pay);
    EXPECT_EQ(Record().playerMoney, before + pay);
    EXPECT_EQ(Part<Text>("Paid")->Get(), Concat("+", pay, "<sprite=8>"));
    Tap("NextLevel");
    EXPECT_TRUE(Reaches("Level2"));
}

TEST_F(VictoryTest, AfterTheLastMapOnlyTheWayHomeIsOffered) {
    // With a single map left, Level1 has no successor to lead on to.
    Data().maps.resize(1);
    StartLevel("Level1");
    Win();
    EXPECT_FALSE(Part("NextLevel")->IsActive());
    Tap("VictoryHome");
    EXPECT_TRUE(Reaches("Menu"));
}

TEST_F(VictoryTest, KillsAreGroupedByKindInTheOrderOfTheirFirst) {
    StartBattle();
    for (const char* icon : {"tank", "enemy", "enemy"}) {
        Hub().enemyKilled.push_back({.enemyIcon = Picture::Named(icon)});
    }
    Win();
    List<std::string> listed;
    for (const Transform* kind : Part("Kills")->transform->Children()) {
        // Icon name and count are joined, so a lone kill reads "tank" with an empty count and two
        // of a kind read "enemyx2".
        listed.push_back(kind->Find("Icon")->entity->Get<Image>()->GetPicture().Name() +
                         kind->Find("Count")->entity->Get<Text>()->Get());
    }
    EXPECT_THAT(listed, testing::ElementsAre("tank", "enemyx2"));
}

class DefeatTest : public VictoryTest {
protected:
    /// Dies, and skips to the count-down.
    void Fall() {
        // The frame after the kill lets the defeat window appear, so that the tap has an opening
        // to skip.
        Kill();
        Step();
        TapAside();
    }
};

TEST_F(DefeatTest, TheFirstReviveCostsMoneyAndLaterOnesMoreAndMoreGold) {
    StartBattle();
    Record().playerMoney = 200;
    // The balances cover the five prices exactly: 200 money once, then 11 + 25 + 55 + 125 gold.
    // Both end at 0 only if each revive is charged once and in its own currency.
    Record().playerGold = 11 + 25 + 55 + 125;
    for (const char* price :
         {"<sprite=8> 200", "<sprite=12> 11", "<sprite=12> 25", "<sprite=12> 55", "<sprite=12> 125"}) {
        Fall();
        EXPECT_EQ(Part<Text>("Price")->Get(), price);
        // This passes only when the joystick and the grenades are both hidden; after the revive
        // both must be back.
        EXPECT_FALSE(Gui().joystic->entity->IsActive() || Part("Grenades")->IsActive());
        Tap("Revive");
        EXPECT_FALSE(Part("Defeat"));
        EXPECT_TRUE(Gui().joystic->entity->IsActive() && Part("Grenades")->IsActive());
        Run(5s);
        // The next Fall() needs a living fighter, so the test stops here if the revive did not
        // last.
        ASSERT_TRUE(Fighter().IsAlive());
    }
    EXPECT_EQ(Record().playerMoney, 0);
    EXPECT_EQ(Record().playerGold, 0);
}

TEST_F(DefeatTest, AReviveThatCannotBePaidIsRefused) {
    StartBattle();
    Record().playerMoney = 200;
    Fall();
    // The offer opened with enough money, which then drops to one below the price, so the balance
    // has to be checked again at the tap.
    Record().playerMoney = 199;
    Tap("Revive");
    Tap("ReviveByVideo");
    Run(1s);
    EXPECT_FALSE(Fighter().IsAlive());
    EXPECT_EQ(Record().playerMoney, 199);

    Part("Defeat")->Destroy();
    Step();
    // This time the window opens with 199 already in the record, and the button must be disabled
    // from the start.
    Hub().e_gameOver.Raise(DamageSource::ally);
    EXPECT_FALSE(Part<Button>("Revive")->interactable);
}

TEST_F(DefeatTest, TheOfferRunsOutAfterThirtyOneStepsAndTheLevelCanBeRestarted) {
    StartLevel("Level1");
    Fall();
    EXPECT_FALSE(Shows("Restart"));
    List<std::string> counted;
    // Steps frame by frame until the text is empty and keeps each different text once, however
    // many frames it stays.
    for (const Ref<Text> timer = Part("Defeat")->transform->Find("Timer")->entity->Get<Text>();
         !timer->Get().empty(); Step()) {
        if (!counted.Contains(timer->Get())) {
            counted.push_back(timer->Get());
        }
    }
    EXPECT_EQ(counted.Count(), 31);
    EXPECT_EQ(counted.back(), "0.0");
    Run(0.8s);
    EXPECT_FALSE(Shows("Revive"));
    // A restart leads to a scene of the same name, so the name cannot show that it happened. The
    // old GUI's reference turning null does.
    const Ref<GUI> old = GUI::inst;
    Tap("Restart");
    ASSERT_TRUE(RunUntil([&] { return !old; }));
    EXPECT_EQ(Scenes::ActiveName(), "Level1");
}

TEST_F(DefeatTest, ATapEndsTheOfferAtOnce) {
    StartBattle();
    Record().playerMoney = 200;
    Fall();
    // The button's place is noted while the offer stands, because the second tap must land there
    // after the offer has ended and still buy nothing.
    const Vec2 revive = CenterOf("Revive");
    TapAside();
    Run(0.15s);
    Tap(revive);
    EXPECT_EQ(Record().playerMoney, 200);
    Tap("DefeatHome");
    EXPECT_TRUE(Reaches("Menu"));
}

TEST_F(DefeatTest, EveryCauseHasItsTwoTexts) {
    // Walks the causes by number from 0, so runOver has to stay the last one for each to be
    // covered. The text keys are the cause followed by 0 or 1.
    for (int cause = 0; cause <= static_cast<int>(DamageSource::runOver); ++cause) {
        const auto source = static_cast<DamageSource>(cause);
        EXPECT_TRUE(HasText(Concat(source, 0)) && HasText(Concat(source, 1))) << ToText(source);
    }
}

}  // namespace
}  // namespace tolvane
