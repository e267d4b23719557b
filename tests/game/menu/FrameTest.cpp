/*
 * Exercises the frame around the menu's windows: the tab bar, the balances in the top bar, toasts,
 * the fit to the screen and the opening and closing of a window. Most tests enter the menu, act
 * through taps or the shared data, then run a measured time and compare what shows. Several start
 * a second action while the first is still animating, since that is where leftover timers and
 * colours would show up.
 */
#include "engine/camera/RigCamera.h"
#include "engine/scene/Screen.h"
#include "game/ui/menu/BotBtnUI.h"
#include "game/ui/menu/BotMenuUI.h"
#include "game/ui/menu/MainWindows.h"
#include "game/ui/menu/MsgUI.h"
#include "tests/game/menu/MenuTest.h"

namespace tolvane {
namespace {

class FrameTest : public MenuTest {
protected:
    // Goes by the windows' active state, not by the selected tab, so it can reveal two windows
    // showing at once or none.
    static List<int> ShownTabs() {
        List<int> shown;
        for (int tab = 0; tab < The<BotMenuUI>().windows.Count(); ++tab) {
            if (The<BotMenuUI>().windows[tab]->entity->IsActive()) {
                shown.push_back(tab);
            }
        }
        return shown;
    }

    static Text& Balance(std::string_view name) {
        return *Find<Transform>("TopBar")->Find(name)->entity->GetInChildren<Text>();
    }
};

TEST_F(FrameTest, HoweverFastTabsAreSwitchedExactlyOneWindowShows) {
    EnterMenu();
    BotMenuUI& bar = The<BotMenuUI>();
    // A fixed seed repeats the same taps on each run, so a failing burst can be reproduced by its
    // number.
    RandomStream hand(7);
    for (int burst = 0; burst < 25; ++burst) {
        for (int taps = hand.Range(1, 5); taps > 0; --taps) {
            hand.Pick(bar.btns)->toggle->SetOn(true);
            // The wait may be zero frames, which puts two switches into one frame, or up to 40,
            // which can cut a slide short at many points.
            for (int frames = hand.Range(0, 40); frames > 0; --frames) {
                Step();
                ASSERT_EQ(ShownTabs().size(), 1u) << "in burst " << burst;
            }
        }
        // After 1.1 seconds without taps the slide must be over: the selected window alone is
        // active and rests exactly at the origin.
        Run(1.1s);
        ASSERT_THAT(ShownTabs(), testing::ElementsAre(bar._selected)) << "after burst " << burst;
        EXPECT_EQ(bar.windows[bar._selected]->rT->AnchoredPosition(), Vec2{});
    }
}

TEST_F(FrameTest, OnlyTheMapAndTheBaseAreRememberedForTheNextVisit) {
    EnterMenu();
    OpenTab("BaseTab");
    // The missions are opened last, yet the next visit starts at the base, as this tab is not
    // remembered.
    OpenTab("MissionsTab");
    // Entering the menu must also clear a hard mode left over from an earlier run.
    Data().settings->hardMode = true;
    EnterMenu();
    EXPECT_THAT(ShownTabs(), testing::ElementsAre(BotMenuUI::kBaseTab));
    EXPECT_FALSE(Data().settings->hardMode);
    EXPECT_NE(RigCamera::Live(), Find<RigCamera>("MapView"));
    OpenTab("MapTab");
    EXPECT_EQ(RigCamera::Live(), Find<RigCamera>("MapView"));
    EXPECT_EQ(Data().settings->startMenu, BotMenuUI::kMapTab);
}

TEST_F(FrameTest, ATabIsMarkedUntilItIsOpened) {
    Data().missions->haveFinishedMissions = true;
    EnterMenu();
    const Ref<Entity> missions = Find<BotBtnUI>("MissionsTab")->mark;
    const Ref<Entity> inventory = Find<BotBtnUI>("InventoryTab")->mark;
    // Half an item gives no mark; the inventory is marked once an item is complete.
    Data().AddItem(20, 0.5f);
    EXPECT_TRUE(missions->IsActive());
    EXPECT_FALSE(inventory->IsActive());

    Data().AddItem(20, 1.0f);
    OpenTab("MissionsTab");
    EXPECT_TRUE(inventory->IsActive());
    EXPECT_FALSE(missions->IsActive());
    // Opening the tab clears the flag itself and not just the mark, so the mark has no cause to
    // return.
    EXPECT_FALSE(Data().missions->haveFinishedMissions);
}

TEST_F(FrameTest, IconsFlyToTheBalanceBeforeItCountsUp) {
    EnterMenu();
    const Ref<Transform> canvas = Find<Transform>("Interface");
    // Flying icons are added to the canvas, so the growth in its children is their number.
    const int ownChildren = canvas->ChildCount();
    const struct {
        bool gold;
        // The figures fit one icon per 50 money or per 1 gold, with at least 1 and at most 10: 49
        // gives 1, 150 / 50 gives 3, and 5000 / 50 = 100 is cut to 10.
        int count, icons;
    } cases[] = {{false, 49, 1}, {false, 150, 3}, {false, 5000, 10}, {true, 4, 4}, {true, 25, 10}};
    for (const auto& [gold, count, icons] : cases) {
        const Text& label = Balance(gold ? "Gold" : "Money");
        const std::string before = label.Get();
        gold ? Data().AddGold(count, nullptr) : Data().AddMoney(count, nullptr);
        EXPECT_EQ(canvas->ChildCount() - ownChildren, icons) << count;
        Run(0.5s);
        // The label holds its old text while the icons fly; at 1.2 seconds it shows the new
        // balance and the icons are gone.
        EXPECT_EQ(label.Get(), before);
        Run(0.7s);
        EXPECT_EQ(label.Get(), Settings::KiloFormat(gold ? Record().playerGold : Record().playerMoney));
        EXPECT_EQ(canvas->ChildCount(), ownChildren);
    }
}

TEST_F(FrameTest, OverlappingSpendsLeaveBothLabelsRightAndInTheirOwnColour) {
    Record().playerMoney = 900;
    Record().playerGold = 90;
    EnterMenu();
    const auto ignore = [](bool) {};
    Data().SpendMoney(ignore, 100);
    Run(0.2s);
    // The second spend begins while the label is still red from the first. It must return to white
    // at the end, not to the red it found.
    Data().SpendMoney(ignore, 100);
    Run(0.2s);
    EXPECT_EQ(Balance("Money").color, Color::Hex(0xFF0000));
    Data().SpendGold(ignore, 50);
    Data().AddGold(1, nullptr);
    Run(1.2s);
    // 900 - 100 - 100 leaves 700, and 90 - 50 + 1 leaves 41.
    EXPECT_EQ(Balance("Money").Get(), "700");
    EXPECT_EQ(Balance("Gold").Get(), "41");
    EXPECT_EQ(Balance("Money").color, kWhite);
    EXPECT_EQ(Balance("Gold").color, kWhite);
}

TEST_F(FrameTest, ASecondToastGetsItsWholeTime) {
    EnterMenu();
    MsgUI::init->ActivateMsg("First");
    Run(2s);
    MsgUI::init->ActivateMsg("Second");
    // This is 4.4 seconds after the first toast but 2.4 after the second, so a timer left from the
    // first would have closed it by now. At 3.2 seconds it must be gone.
    Run(2.4s);
    EXPECT_TRUE(Shows("Second"));
    Run(0.8s);
    EXPECT_FALSE(MsgUI::init->entity->IsActive());
}

TEST_F(FrameTest, TheFrameFollowsTheScreensShapeAndKeepsOutOfItsNotch) {
    EnterMenu();
    Screen::SetSize({1080.0f, 1440.0f});
    // The safe area leaves out 40 pixels at one end and 100 at the other, and the frame's edges
    // must land on 40 and 1340.
    Screen::SetSafeArea({{0.0f, 40.0f}, {1080.0f, 1340.0f}});
    Step(2);
    EXPECT_EQ(Find<Canvas>("Interface")->ReferenceWidth(), 1200.0f);
    const Ref<Widget> frame = Find<Widget>("TopBar")->Parent();
    EXPECT_NEAR(frame->OnScreen(frame->Area()).min.y, 40.0f, 0.1f);
    EXPECT_NEAR(frame->OnScreen(frame->Area()).max.y, 1340.0f, 0.1f);
    // The size is set through static calls, so it is put back for the tests that follow.
    Screen::SetSize(Screen::kDefaultSize);
}

TEST_F(FrameTest, AWindowAnswersEachRequestOnceEvenWhenItIsCutShort) {
    const Ref<MainWindows> window = Build<MainWindows>(
        "{ components: { Canvas: ~ }, children: [{ components: { Widget: ~, MainWindows: ~ } }] }");
    std::string answers;
    window->Activate([&] { answers += "open "; }, true);
    Run(0.2s);
    // Closing starts 0.2 seconds into the opening. The joined answers show that both callbacks
    // ran, once each and in order.
    window->Activate([&] { answers += "closed"; }, false);
    Run(1s);
    EXPECT_EQ(answers, "open closed");
    EXPECT_FALSE(window->entity->IsActive());
}

}  // namespace

}  // namespace tolvane
