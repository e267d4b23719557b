/*
 * Checks how missions are shown, paid and replaced, and the daily mission that counts them. Each
 * test fills the record's slots before entering the menu, then taps cards and compares the live
 * record with the stored one.
 */
#include "tests/game/menu/MenuTest.h"

namespace tolvane {
namespace {

class MissionsTest : public MenuTest {
protected:
    /// Its first slots hold these, and the others are empty.
    void OpenWith(std::initializer_list<MissionData> slots) {
        // Clears the slots first, so that none keeps a mission the test did not ask for.
        Record().activeMissions = {};
        std::ranges::copy(slots, Record().activeMissions.begin());
        EnterMenu();
        OpenTab("MissionsTab");
    }
};

TEST_F(MissionsTest, AnUnfinishedMissionShowsItsProgressAndPaysNothing) {
    OpenWith({{.missionID = 0, .missionProgress = 0.5f}});
    EXPECT_TRUE(Shows("Defeat 15 soldiers"));
    // Half of 15 is 7.5, shown rounded up as 8.
    EXPECT_TRUE(Shows("8/15"));
    const Widget& track = PartOf<Widget>("Mission0", "Track");
    // Half progress is not half the track: one of 200 by 20 gives (200 + 20 - 4) / 2 - 4 = 104.
    EXPECT_FLOAT_EQ(PartOf<Widget>("Mission0", "Fill").Width(), (track.Width() + track.Height() - 4) / 2 - 4);
    EXPECT_FALSE(Find("Mission1")->IsActive());

    Tap("Mission0");
    Tap("CollectDaily");
    EXPECT_EQ(Record().playerMoney + Record().playerGold + Record().totalFinishMissions, 0);
}

TEST_F(MissionsTest, AMissionIsReplacedInTheSaveThatPaysIt) {
    OpenWith({{.missionID = 0, .missionProgress = 1.0f}});
    Tap("Mission0");
    // Read straight after the tap, so the pay and the new mission must already be in the save
    // together.
    const PlayerData stored = StoredRecord();
    EXPECT_EQ(stored.playerMoney, Data().missions->GetMissionByID(0)->rewardMoney);
    EXPECT_FALSE(stored.activeMissions[0].IsEmpty());
    EXPECT_EQ(stored.activeMissions[0].missionProgress, 0.0f);

    // Neither a tap during the fade nor one after leaving the tab and returning may pay again.
    Tap("Mission0");
    Tap("MapTab");
    OpenTab("MissionsTab");
    Tap("Mission0");
    EXPECT_EQ(Record().playerMoney, stored.playerMoney);
    EXPECT_EQ(Record().totalFinishMissions, 1);
    EXPECT_EQ(Find<CanvasGroup>("Mission0")->alpha, 1.0f);
}

TEST_F(MissionsTest, ACollectedCardFadesOutAndComesBackWithTheNextMission) {
    OpenWith({{.missionID = 0, .missionProgress = 1.0f}});
    Tap("Mission0");
    EXPECT_TRUE(Shows("15/15"));
    const Button& button = *Find<Button>("Mission0");
    Run(1s);
    EXPECT_EQ(Find<CanvasGroup>("Mission0")->alpha, 0.0f);
    // At 1.75 seconds the card is still empty and locked; about 0.3 seconds later it is back in
    // full.
    Run(0.75s);
    EXPECT_FALSE(button.interactable);
    EXPECT_FALSE(PartOf<Transform>("Mission0", "Amount").entity->IsActive());
    Run(0.3s);
    EXPECT_EQ(Find<CanvasGroup>("Mission0")->alpha, 1.0f);
    EXPECT_TRUE(button.interactable);
    EXPECT_TRUE(PartOf<Transform>("Mission0", "Amount").entity->IsActive());
    EXPECT_TRUE(
        Shows(Concat("0/", Data().missions->GetMissionByID(Record().activeMissions[0].missionID)->coundReq)));
}

TEST_F(MissionsTest, TheDailyMissionPaysOnceHoweverManyWereCollected) {
    Record().totalFinishMissions = 3;
    OpenWith({{.missionID = 0, .missionProgress = 1.0f}});
    Tap("Mission0");
    EXPECT_TRUE(Shows("4/3"));
    // The collected mission raises 3 to 4. Paying resets the total to 0 rather than to the 1 left
    // over, so the second tap finds nothing due.
    Tap("CollectDaily");
    Tap("CollectDaily");
    EXPECT_EQ(StoredRecord().playerGold, 20);
    EXPECT_EQ(StoredRecord().totalFinishMissions, 0);
}

}  // namespace

}  // namespace tolvane
