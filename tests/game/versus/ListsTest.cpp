/*
 * Drives the player's lists and profile by taps and checks what the screen reads against what was
 * stored. Rows are compared as flat text, so one expectation covers the texts of a row and their
 * order. Tests that prepare an online record upload it before they open the base, so that the
 * service holds the same state.
 */
#include "game/versus/lists/HistoryLine.h"
#include "game/versus/lists/PlayerProfileUI.h"
#include "game/versus/lists/UserLBPanel.h"
#include "tests/game/versus/VersusTest.h"

namespace tolvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ListsTest : public VersusTest {
protected:
    /// What each row of the open list reads.
    template <class Row>
    static List<std::string> Rows() {
        List<std::string> rows;
        for (const Ref<Row>& row : Find("Lists")->GetAllInChildren<Row>()) {
            std::string& line = rows.emplace_back();
            // A bar follows each text, an empty one included, so a row that reads "|You|1,450|"
            // has three texts, the first of them blank.
            row->entity->template ForEach<Text>([&](const Text& text) { line += text.Reading() + "|"; });
        }
        return rows;
    }

    void OpenProfile() {
        EnterMenu();
        OpenTab("InventoryTab");
        TapIn("Inventory", "ProfileButton");
    }
};

TEST_F(ListsTest, TheLeaderboardShowsThePlayerAndThenTwentyRanksAPage) {
    GoOnline();
    Me().SetRating(1450);
    Upload();
    OpenBase();
    TapIn("Base", "LeaderboardButton");
    EXPECT_TRUE(Data().blockMap);
    const List<std::string> first = Rows<UserLBPanel>();
    ASSERT_EQ(first.Count(), 21);
    EXPECT_EQ(first[0], "|You|1,450|") << "a medal stands for the number";
    // The player is also second in the ranking, so the row on top comes again at index 2.
    EXPECT_EQ(first[2], first[0]);
    EXPECT_THAT(first[4], testing::StartsWith("4|Bot "));

    TapIn("Lists", "NextPage");
    // Index 0 is the player's own row again. With 20 ranks on the first page, index 1 of the
    // second page is rank 21.
    EXPECT_THAT(Rows<UserLBPanel>()[1], testing::StartsWith("21|Bot "));
    TapIn("Lists", "PreviousPage");
    // The first page is already back, so this tap must change nothing.
    TapIn("Lists", "PreviousPage");
    EXPECT_EQ(Rows<UserLBPanel>(), first);
    TapIn("Lists", "Close");
    EXPECT_FALSE(Data().blockMap);
}

TEST_F(ListsTest, AListThatWasOpenWhenTheMenuWasLeftDoesNotBlockTheNextMenu) {
    GoOnline();
    OpenBase();
    TapIn("Base", "HistoryButton");
    ASSERT_TRUE(Data().blockMap);
    EnterMenu();
    EXPECT_FALSE(Data().blockMap);
}

TEST_F(ListsTest, OnlyALostFightOffersRevengeWhichWaitsForAVideo) {
    GoOnline();
    Me().SetFightsHistory({.fights = {{"Ann", 1, 16}, {"<br>Bo", 2, -16}, {"Cy", 3, 0}}});
    Upload();
    OpenBase();
    TapIn("Base", "HistoryButton");
    EXPECT_THAT(Rows<HistoryLine>(), ElementsAre("Ann|+16|", "<br>Bo|Revenge|-16|", "Cy|0|"));
    Tap(CenterOf(
        *Find("Lists")->GetAllInChildren<HistoryLine>()[1]->entity->GetInChildren<Button>()->widget));
    Run(3s);
    EXPECT_FALSE(Gateway().enemyrUser);
}

TEST_F(ListsTest, SpendingTheLastPointHidesEveryPlus) {
    Record().playerPoints = 2;
    OpenProfile();
    // Three taps meet two points, so the third must neither raise the skill nor take the points
    // below zero.
    for (int tap = 0; tap < 3; ++tap) {
        TapIn("Endurance", "Plus");
    }
    EXPECT_TRUE(Shows("Endurance 2"));
    EXPECT_FALSE(Shows("Points"));
    EXPECT_FALSE(Find("Throwing")->GetInChildren<Button>());
    EXPECT_EQ(StoredRecord().playerSkills[2], 2);
    EXPECT_EQ(StoredRecord().playerPoints, 0);
}

TEST_F(ListsTest, ANicknameIsUploadedWhenItsEditingEndsAndTheLoginStaysOutOfTheLog) {
    OpenProfile();
    std::string log;
    Log::SetEnabled(true);
    Log::Redirect([&](std::string_view line) { log += Concat(line, "\n"); });
    const auto enter = [&] {
        Input::PushKey(Key::Enter, true);
        Input::PushKey(Key::Enter, false);
        Step(3);
    };
    TapIn("Profile", "Nickname");
    // Ends an edit in which nothing was typed. The log is later expected to hold an update with
    // the player's id besides the one with the typed name.
    enter();
    Find("Profile")->GetInChildren<InputField>()->Set("");
    TapIn("Profile", "Nickname");
    Input::PushText("Ada");
    Step();
    enter();
    // The sink writes into a local string, so it has to be taken off before that string goes away.
    Log::Redirect(nullptr);

    EXPECT_EQ(Stored().nickName(), "Ada");
    EXPECT_THAT(log, HasSubstr(Concat("Upd Name: ", Me().id, "\n")));
    EXPECT_THAT(log, HasSubstr("Upd Name: Ada\nNick Updated"));
    EXPECT_THAT(log, testing::Not(HasSubstr(Me().userName)));
}

TEST_F(ListsTest, OnlineButtonsFollowTheConnection) {
    OpenBase();
    for (const bool connected : {false, true}) {
        Gateway().Connected(connected);
        EXPECT_EQ(Find<Button>("SearchButton")->interactable, connected);
    }
}

}  // namespace
}  // namespace tolvane
