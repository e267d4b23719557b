/*
 * Checks what the battle interface shows over time: health bars, the zone strip, markers, banners,
 * timers, mission lines, the item window and the flash. A test starts a battle, calls the part or
 * changes the game behind it, runs to a moment just before or after an expected change, and reads
 * the visible texts or the widgets. The run times within a test add up, so lengthening one step
 * shifts the later checks. Screen size and logging are shared by the whole program and are put
 * back after each test.
 */
#include "engine/scene/Screen.h"
#include "game/ui/battle/GUITimer.h"
#include "game/ui/battle/HpBar.h"
#include "game/ui/battle/ProgressUI.h"
#include "game/ui/battle/SkillBox.h"
#include "game/ui/battle/tutorial/Tutorial.h"
#include "game/versus/Game_Services.h"
#include "tests/game/hud/HudTest.h"

namespace tolvane {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

class DisplayTest : public HudTest {
protected:
    // Without this the next test would inherit the screen size, and a log redirected into a list
    // that is gone.
    ~DisplayTest() override {
        Screen::SetSize(Screen::kDefaultSize);
        Log::Redirect({});
        Log::SetEnabled(false);
    }
};

TEST_F(DisplayTest, AWideScreenShowsMoreUnitsAcross) {
    StartBattle();
    // At a height of 1000 the switch lies between widths of 670 and 680, and the canvas goes from
    // 1400 units across to 2000.
    for (const auto& [pixels, units] : {std::pair{670.0f, 1400.0f}, {680.0f, 2000.0f}}) {
        Screen::SetSize({pixels, 1000.0f});
        Step();
        EXPECT_EQ(Gui().entity->Get<Canvas>()->ReferenceWidth(), units) << pixels;
    }
}

TEST_F(DisplayTest, AHealthBarTrailsALossGivesWayToArmourAndHidesAfterItsLastChange) {
    StartBattle();
    const Ref<HpBar> bar = Place<HpBar>("battle/hp_bar", {});
    const Ref<HpBar> named = Place<HpBar>("battle/named_hp_bar", {});
    Step();
    // A share below zero is drawn as an empty bar, not as one turned inside out.
    named->UpdateHp(-0.5f, false, false);
    EXPECT_EQ(named->hpM->LocalScale().x, 0.0f);
    bar->UpdateHp(0.4f, false, false);
    Run(0.45s);
    // hpM takes the new share at once, while hpS stays at the old one for a while and then follows
    // it down.
    EXPECT_FLOAT_EQ(bar->hpM->LocalScale().x, 0.4f);
    EXPECT_FLOAT_EQ(bar->hpS->LocalScale().x, 1.0f);
    Run(2s);
    EXPECT_FLOAT_EQ(bar->hpS->LocalScale().x, 0.4f);
    EXPECT_THAT(bar->lootHp->Forward(), IsNear(Gui().cam->transform->Forward()));

    bar->UpdateHp(0.9f, true, false);
    // The second argument turns the bar to armour: aM takes the share and hpM is hidden. The time
    // until it hides counts from this last change and lies between 3.9 and 4.1 s.
    bar->UpdateHp(0.2f, true, true);
    Run(3.9s);
    EXPECT_FLOAT_EQ(bar->aM->LocalScale().x, 0.2f);
    EXPECT_TRUE(bar->aM->entity->IsActive());
    EXPECT_FALSE(bar->hpM->entity->IsActive());
    Run(0.2s);
    EXPECT_FALSE(bar->aM->entity->IsActive() || bar->active || bar->alive);
    // The plain bar has lost both flags by now, the named one only active.
    EXPECT_TRUE(named->alive && !named->active);
}

TEST_F(DisplayTest, TheStripPulsesTheActiveZoneAndColoursAClearedOne) {
    StartBattle(R"([{ template: level/zone, name: A, position: [0, 0, 100] },
                    { template: level/zone, name: B, position: [0, 0, 200], with: { kind: boss } }])",
                "{ myZones: [A, B] }");
    ProgressUI& strip = *Gui().progressUI;
    ASSERT_EQ(strip.spawnedObjs.Count(), 2);
    strip.ActiveZone(1);
    Run(0.25s);
    // -1 stands for no zone and stops the pulse where it is, so the scale stays above 1 and must
    // not move again.
    strip.ActiveZone(-1);
    const float stoppedAt = strip.spawnedObjs[1]->transform->LocalScale().x;
    EXPECT_GT(stoppedAt, 1.0f);
    strip.FinishZone(0);
    Run(0.2s);
    EXPECT_EQ(strip.spawnedObjs[1]->transform->LocalScale().x, stoppedAt);
    // Finishing a zone takes the grey off its icon, and the other one keeps it.
    EXPECT_FALSE(strip.spawnedObjs[0]->Get<GreyOut>()->IsEnabled());
    EXPECT_TRUE(strip.spawnedObjs[1]->Get<GreyOut>()->IsEnabled());
}

TEST_F(DisplayTest, OnlyWhatIsActiveNearAndOutOfSightIsMarkedAndOnlyIfItCameInTime) {
    StartBattle(R"([{ template: level/skill_box, name: Aside, position: [-25, 0, 0] },
                    { template: level/skill_box, name: InSight, position: [4, 0, 6] },
                    { template: level/skill_box, name: Far, position: [0, 0, 55] }])");
    Run(1.5s);
    Place("level/skill_box", {25, 0, 0});
    Run(1.5s);
    const List<Transform*>& markers = Part("Markers")->transform->Children();
    // Four boxes are in the world, but the one placed after 1.5 s came too late for a marker.
    ASSERT_EQ(markers.Count(), 3);
    EXPECT_TRUE(markers[0]->entity->IsActive());
    EXPECT_FALSE(markers[1]->entity->IsActive() || markers[2]->entity->IsActive());
    const Ref<Widget> shown = markers[0]->entity->Get<Widget>();
    // The box lies to the left, outside the view, so its marker sits against the left edge of the
    // screen.
    EXPECT_NEAR(shown->OnScreen(shown->Area()).min.x, 0.0f, 0.01f);

    Find<SkillBox>("Aside")->interestArea.active = false;
    Step();
    EXPECT_FALSE(markers[0]->entity->IsActive());
}

TEST_F(DisplayTest, TheOpeningBannerWaitsForTheTutorial) {
    StartBattle();
    const Ref<Entity> tutorial = Entity::Create("Tutorial");
    tutorial->SetActive(false);  // Only its being there counts.
    Tutorial::inst = tutorial->Add<Tutorial>();
    Run(7s);
    EXPECT_FALSE(Part("Banner")->IsActive());
    tutorial->Destroy();
    // The banner's wait ends with the tutorial: it shows within 1.5 s and is gone 4.5 s later.
    Run(1.5s);
    EXPECT_TRUE(Shows("Operation"));
    Run(4.5s);
    EXPECT_FALSE(Part("Banner")->IsActive());
}

TEST_F(DisplayTest, TheFinishBannerEndsTheHardRunAndOutlivesABannerThatIsLeaving) {
    StartBattle();
    // The opening banner is leaving at this moment. Its end must not hide the finish banner that
    // starts meanwhile.
    Run(5.1s);
    Data().settings->hardMode = true;
    Gui().FinishAnimation();
    EXPECT_FALSE(Data().settings->hardMode);
    Run(3s);
    EXPECT_TRUE(Shows("Accomplished!"));
}

TEST_F(DisplayTest, AVersusBannerShowsNamesAsWrittenAndLogsNoLogin) {
    Game_Services& services = *Data().gameServices;
    services.playerUser = std::make_shared<TolvaneUser>();
    services.playerUser->userName = "myLogin";
    services.playerUser->id = 41;
    services.enemyrUser = std::make_shared<TolvaneUser>();
    services.enemyrUser->SetNickName("<br>Rex");
    StartBattle();
    Hub().pvpMode = true;
    List<std::string> logged;
    Log::SetEnabled(true);
    // The sink writes to the list on this stack, so it is taken away again before the checks.
    Log::Redirect([&](std::string_view line) { logged.emplace_back(line); });
    Run(3s);
    Log::Redirect({});
    EXPECT_THAT(Texts(), Contains("myLogin vs <br>Rex"));
    // The player has no nickname, so the log gives his id in place of the login, while the banner
    // may show the login.
    EXPECT_THAT(logged, Contains("PL: 41 EN: <br>Rex"));
    EXPECT_THAT(logged, Not(Contains(HasSubstr("myLogin"))));
}

TEST_F(DisplayTest, TheCountDownStandsStillWhileTheFighterIsDown) {
    StartBattle();
    const Ref<GUITimer> timer = Template<GUITimer>::Named("TimerUI").Spawn(Gui().transform);
    const double start = Clock::Now();
    const Task count = timer->ActivateTimer({}, 5, "Hold");
    Run(1.9s);
    // Zero health counts as down. The old value is kept to bring him back.
    const float hp = std::exchange(Fighter().hp, 0.0f);
    Run(2.1s);
    // The count had reached 4 when he fell and stays there for the 2.1 s he is down.
    EXPECT_TRUE(Shows("Hold 00:04"));
    Fighter().hp = hp;
    ASSERT_TRUE(RunUntil([&] { return !count.IsRunning(); }));
    // Five seconds of counting and about two of standing still. The last text is 00:01, as the
    // count ends without showing zero.
    EXPECT_NEAR(Clock::Now() - start, 7.0, 0.2);
    EXPECT_TRUE(Shows("Hold 00:01"));

    timer->Massage("Done", true);
    Run(0.5s);
    EXPECT_FALSE(Shows("Done"));
    Run(1.6s);
    EXPECT_TRUE(Shows("Done"));
}

TEST_F(DisplayTest, FinishedMissionsAreAnnouncedOneUnderTheOtherAndGo) {
    StartBattle();
    Record().activeMissions = {MissionData{.missionID = 0}, MissionData{.missionID = 1}};
    // Sixty kills finish both missions at once, the one of 15 and the one of 60, but their lines
    // come in turn.
    Data().missions->IncrementMission(Mission::MissionType::Kill, 60);
    Run(0.5s);
    EXPECT_THAT(Texts(), testing::IsSupersetOf({"Defeat 15 soldiers", "14/15", "120"}));
    EXPECT_FALSE(Shows("59/60"));
    Run(1.5s);
    EXPECT_THAT(Texts(), testing::IsSupersetOf({"15/15", "60/60", "10"}));
    const Ref<Widget> first = Part<Widget>("MissionLine");
    const Ref<Widget> second = Gui().transform->Children().back()->entity->Get<Widget>();
    // The second line hangs below the first by its height and a gap of 10.
    EXPECT_FLOAT_EQ(first->AnchoredPosition().y - second->AnchoredPosition().y, first->Height() + 10.0f);
    Run(2.2s);
    // A Ref tests false once its object is destroyed, so both lines have to be gone, not just
    // hidden.
    EXPECT_FALSE(first || second);
}

TEST_F(DisplayTest, TheItemPopUpIsSkippedByOneTapAndClosedByTheNext) {
    StartBattle();
    const ItemSO& item = *Data().items->GetItemByID(1);
    Gui().NewItemMenu(item, 0.35f, 0.7f);
    EXPECT_EQ(Part<Text>("Percents")->Get(), "35%");
    // The first tap only jumps the percentage from 35 to its end at 70. The window stays open
    // until the second.
    TapAside();
    EXPECT_TRUE(Shows("70%"));
    EXPECT_TRUE(Shows("Unlocking " + item.itemName.Text()));
    EXPECT_TRUE(GUI::activeWindow);
    TapAside();
    EXPECT_FALSE(Part("NewItem")->IsActive() || GUI::activeWindow);
}

TEST_F(DisplayTest, AShockBlindsLongerTheNearerItIs) {
    StartBattle();
    // The flash holds its full strength for the given time and has faded by twice that, so the
    // nearest one takes 40 s to go.
    for (const auto& [distance, seconds] : {std::pair{5.0f, 1.0f}, {0.5f, 4.0f}, {0.05f, 20.0f}}) {
        Gui().FlashEffect(distance);
        const Ref<Image> flash = Part<Image>("FE");
        Run(Seconds(seconds - 0.05f));
        EXPECT_EQ(flash->Alpha(), 1.0f) << distance;
        EXPECT_EQ(flash->widget->Size(), Gui().entity->Get<Canvas>()->Size());
        // It covers the whole canvas but must let touches through to the buttons under it.
        EXPECT_NE(Interface::WidgetAt(Screen::Size() / 2), flash->widget);
        Run(Seconds(seconds));
        EXPECT_LT(flash->Alpha(), 0.01f) << distance;
        Run(0.1s);
        EXPECT_FALSE(flash);
    }
}

}  // namespace
}  // namespace tolvane
