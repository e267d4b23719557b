/*
 * Tests the daily and rating reward tracks and the rewards that advance an item. The service clock
 * is set by hand, starting at noon, and the tests move it across midnight to begin a new day. In
 * the record, cD is the day reached and lD the last day collected, so a reward is due while lD is
 * behind cD. Most checks read the stored record, which shows that a payment was also saved.
 */
#include "game/ui/battle/IconRewardUI.h"
#include "game/ui/menu/rewards/RewardDailyWin.h"
#include "game/versus/Game_Services.h"
#include "game/versus/OnlineLink.h"
#include "tests/game/menu/MenuTest.h"

namespace tolvane {
namespace {

class RewardsTest : public MenuTest {
protected:
    RewardsTest() {
        GoOnline();
        SetTime(0h);
    }

    /// From noon on the first day.
    static void SetTime(std::chrono::seconds later) {
        // Counts from noon, so 12h is the next midnight and 13h is one o'clock on the second day.
        OnlineLink::Client().SetServiceTime(std::chrono::sys_days(std::chrono::year(2030) / 5 / 1) + 12h +
                                            later);
    }

    static RewardDailyWin& Rewards() { return The<RewardDailyWin>(); }
    static std::string DailyCaption() {
        return PartOf<Transform>("DailyButton", "Caption").entity->GetInChildren<Text>()->Get();
    }

    void Open(std::string_view button) {
        Tap(CenterOf(PartOf<Widget>(button, "Button")));
        Run(0.6s);
    }

    void TapCell(int cell) { Tap(CenterOf(*Rewards().generatedRewards[cell]->entity->Get<Widget>())); }

    void Close() {
        Tap(CenterOf(PartOf<Widget>("Rewards", "Close")));
        Run(0.3s);
    }

    static Reward Progress(int percent) { return {Asset<ItemSO>::Named("rewards/progress"), percent}; }
};

TEST_F(RewardsTest, TheDailyRewardWaitsUntilItIsCollectedAndPaysOnceADay) {
    EnterMenu();
    // Entering a second time without collecting must not use up the reward.
    Restart();
    EXPECT_EQ(DailyCaption(), "Ready!");
    Open("DailyButton");
    EXPECT_TRUE(Data().blockMap);
    // Cell 1 is the one due. Cells 0 and 2 must pay nothing, nor may the second tap on cell 1, so
    // the money equals a single reward.
    for (const int cell : {0, 2, 1, 1}) {
        TapCell(cell);
    }
    EXPECT_EQ(Record().playerMoney, Rewards().myRewards[1].count);
    // Noon to midnight is 12 hours, and a moment has already passed.
    EXPECT_THAT(DailyCaption(), testing::StartsWith("11:59:"));
    Close();
    EXPECT_FALSE(Data().blockMap);

    Restart();
    Open("DailyButton");
    TapCell(1);
    TapCell(2);
    EXPECT_EQ(Record().playerMoney, Rewards().myRewards[1].count);
    EXPECT_EQ(Record().playerGold, 0);
    Close();

    // Three days later the next reward is still number 2: missed days are not skipped over.
    SetTime(72h);
    Restart();
    Open("DailyButton");
    TapCell(2);
    EXPECT_EQ(StoredRecord().playerGold, Rewards().myRewards[2].count);
    EXPECT_EQ(StoredRecord().lD, 2);
}

TEST_F(RewardsTest, CollectingAfterMidnightDoesNotCostTheNewDay) {
    EnterMenu();
    Open("DailyButton");
    // The window was opened on day 1 and the tap comes on day 2. It must pay for day 1 and leave
    // lD at 1, so that the second reward is ready at once.
    SetTime(13h);
    TapCell(1);
    EXPECT_EQ(StoredRecord().cD, 2);
    EXPECT_EQ(StoredRecord().lD, 1);
    EXPECT_EQ(DailyCaption(), "Ready!");
}

TEST_F(RewardsTest, TheCountDownGoesOnBehindOtherTabs) {
    // Twenty seconds before midnight, short enough to watch the count-down run out.
    SetTime(12h - 20s);
    EnterMenu();
    Open("DailyButton");
    TapCell(1);
    Close();
    OpenTab("MissionsTab");
    EXPECT_THAT(DailyCaption(), testing::StartsWith("00:00:"));
    EXPECT_TRUE(RunUntil([] { return DailyCaption() == "Ready!"; }, 25s));
}

TEST_F(RewardsTest, ACountDownThatEndsInTheMenuBeginsTheNewDayOnceTheServersDayHasTurned) {
    SetTime(12h - 20s);
    EnterMenu();
    Open("DailyButton");
    TapCell(1);
    Close();
    Run(15s);
    SetTime(12h - 10s);  // The server's clock runs behind the button's.
    // The button has now counted 21 seconds and shows zero, but the server is still about 4
    // seconds before midnight, so the day must not advance yet.
    Run(6s);
    EXPECT_EQ(DailyCaption(), "00:00:00");
    EXPECT_EQ(Record().cD, 1);

    EXPECT_TRUE(RunUntil([] { return DailyCaption() == "Ready!"; }, 15s));
    EXPECT_EQ(StoredRecord().cD, 2);
    Open("DailyButton");
    TapCell(2);
    EXPECT_EQ(StoredRecord().lD, 2);
    EXPECT_EQ(Record().playerGold, Rewards().myRewards[2].count);
}

TEST_F(RewardsTest, AWindowOpenWhenTheDayBeginsOffersTheNewReward) {
    // The day begins as the count-down ends, or as the last reward is collected after midnight.
    for (const bool collectLate : {false, true}) {
        SetTime(collectLate ? 0s : 12h - 20s);
        // The second pass has to begin as a new player, without the days collected in the first.
        Platform::Prefs().DeleteAll();
        Restart();
        Open("DailyButton");
        if (collectLate) {
            SetTime(13h);
        }
        TapCell(1);
        EXPECT_TRUE(RunUntil([] { return DailyCaption() == "Ready!"; }, 30s)) << collectLate;
        Run(0.6s);
        // The window was not closed in between, so its cells must have been brought up to date
        // while open.
        TapCell(2);
        EXPECT_EQ(StoredRecord().lD, 2) << collectLate;
        EXPECT_EQ(Record().playerGold, Rewards().myRewards[2].count) << collectLate;
    }
}

TEST_F(RewardsTest, TheDailyTrackStartsOverAfterItsLastReward) {
    EnterMenu();
    const int last = Rewards().myRewards.Count() - 1;
    for (const int day : {last, last + 1}) {
        Record().cD = day;
        Open("DailyButton");
        EXPECT_TRUE(Shows(Concat("Day ", day)));
        // On the day after the last reward the track is back at cell 0, while lD goes on counting
        // days and stores last + 1, not the cell.
        TapCell(day == last ? last : 0);
        Run(0.6s);
        EXPECT_EQ(StoredRecord().lD, day);
        Close();
    }
    EXPECT_EQ(Record().playerMoney, Rewards().myRewards[0].count);
}

TEST_F(RewardsTest, EachRatingRewardThatIsReachedPaysOnce) {
    EnterMenu();
    // A rating of 149 reaches the first two rewards but not the third. The second visit repeats
    // the taps to show that neither is paid again.
    Game_Services::LocalUser()->SetRating(149);
    for (int visit = 0; visit < 2; ++visit) {
        Open("RankButton");
        // Scrolls the strip to its start, so that the first cells are where the taps land.
        PartOf<ScrollView>("Rewards", "Strip").SetPosition(0.0f);
        for (const int cell : {0, 0, 1, 2}) {
            TapCell(cell);
        }
        Close();
    }
    const PlayerData stored = StoredRecord();
    EXPECT_EQ(stored.playerMoney, Rewards().myRankRewards[0].count);
    EXPECT_EQ(stored.playerGold, Rewards().myRankRewards[1].count);
    EXPECT_EQ(std::ranges::count(stored.rRews, 1), 2);

    Game_Services::LocalUser()->SetRating(1'000'000);
    Open("RankButton");
    // The last reward is taken without those between, so the number marked as collected rises just
    // from 2 to 3.
    TapCell(Rewards().myRankRewards.Count() - 1);
    EXPECT_EQ(std::ranges::count(StoredRecord().rRews, 1), 3);
}

TEST_F(RewardsTest, ProgressFinishesOneItemAndThenBeginsAnother) {
    Data().AddItem(20, 0.7f);
    Record().nextItemToOpen = 20;
    Progress(35).Pay(nullptr);
    // 0.7 + 0.35 is kept as 1.05, not cut to 1, and -1 then says that no item is being worked on.
    EXPECT_FLOAT_EQ(Record().CheckItem(20)->progress, 1.05f);
    EXPECT_EQ(StoredRecord().nextItemToOpen, -1);

    Progress(25).Pay(nullptr);
    ASSERT_NE(Record().nextItemToOpen, 20);
    // The new item starts from its own 0.25; the 0.05 above the full item is not carried over.
    EXPECT_EQ(StoredRecord().CheckItem(Record().nextItemToOpen)->progress, 0.25f);
}

TEST_F(RewardsTest, ProgressNeverTakesAnEquippedItemAway) {
    // Aims the progress at an item that is already equipped. It must stay complete there and not
    // turn up as a partial one among the owned items.
    Record().nextItemToOpen = Record().equiedItems[0].id;
    Progress(25).Pay(nullptr);
    EXPECT_GE(Record().equiedItems[0].progress, 1.0f);
    EXPECT_TRUE(Record().myItems.empty());
}

TEST_F(RewardsTest, WithEveryItemOwnedTheTrackStillGoesOn) {
    // Ends once FindNewItem() returns null, which is when no item is left to win.
    while (const ItemSO* item = Record().FindNewItem()) {
        Data().AddItem(item->itemID, 1.0f);
    }
    // Set before the menu is entered, as entering begins the next day, 3, whose reward is
    // progress.
    Record().cD = 2;
    EnterMenu();
    ASSERT_TRUE(Rewards().myRewards[3].IsProgress());
    // There is no item to give, yet collecting must still move lD on, or the track would stay
    // stuck at this day.
    EXPECT_FALSE(Rewards().GetRew(3));
    Open("DailyButton");
    TapCell(3);
    EXPECT_EQ(StoredRecord().lD, 3);
}

}  // namespace

}  // namespace tolvane
