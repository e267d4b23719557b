/*
 * Works the base editor by touches and checks the layout, the player's record and what is uploaded
 * to the server. Pixels turns a place in the base into a screen position, and Press, Move and Drag
 * send fingers there. OpenWith stores a layout online before it opens the editor, so the editor
 * starts from it. Leaving for another tab uploads the changes, which is how many of the tests get
 * at the stored data.
 */
#include "engine/scene/Screen.h"
#include "game/versus/base/BuildingSpawner.h"
#include "game/versus/battle/NPC_pvp.h"
#include "tests/game/versus/VersusTest.h"

namespace tolvane {
namespace {

using testing::ElementsAre;

/// Places are x and z from the base's root.
class EditorTest : public VersusTest {
protected:
    static Vec2 Pixels(Vec2 place) {
        // Depends on the camera's present view, so the pixels go stale once the camera has moved.
        return Camera::Shown()
            ->WorldToScreen(Find<Transform>("BaseObjects")->TransformPoint({place.x, 0, place.y}))
            .XY();
    }

    /// Where the finger has to be to carry something to this place.
    static Vec2 Handle(Vec2 place) { return Pixels(place) - Vec2{0, Screen::Height() / 10}; }
    static Vec2 Card(int id) { return CenterOf(*Find<Widget>(Concat("Card", id))); }
    static Transform& Placed(int index) { return *Editor().myActiveObjects[index]->transform; }
    static auto IsAt(Vec2 place) { return IsNear({place.x, 0.5f, place.y}, 0.1f); }

    static List<int> Ids(const NetworkData& data) {
        List<int> ids;
        for (const PlayerBuilding& building : data.pB) {
            ids.push_back(building.bID);
        }
        return ids;
    }

    void Press(Vec2 pixels, int finger = 0) {
        Input::PushTouchDown(finger, pixels);
        Step();
    }

    void Move(Vec2 pixels, int finger = 0) {
        Input::PushTouchMove(finger, pixels);
        Step();
    }

    /// The finger jumps from point to point, a frame apart.
    void Drag(const List<Vec2>& points) {
        // The press and the first move share a point, so movement begins with the second point.
        Press(points.front());
        for (const Vec2 point : points) {
            Move(point);
        }
        Input::PushTouchUp(0, points.back());
        // The extra time lets the object settle before its position is read.
        Run(0.7s);
    }

    void DragCard(int id, List<Vec2> points) {
        // The first 40 pixels pull the object out of its card before it goes to the given points.
        points.insert(points.begin(), {Card(id), Card(id) + Vec2{0, 40}});
        Drag(points);
    }

    void OpenWith(List<PlayerBuilding> layout) {
        GoOnline();
        // The layout has to be on the server before the base opens, or the editor would start
        // without it.
        Me().SetPlayerData({.pB = std::move(layout)});
        Upload();
        OpenBase();
    }

    // Ids from 101 to 105 are the main building at levels 1 to 5.
    const PlayerBuilding camp{101, NetworkData::kMainBuildingPosition, kZero};
    const PlayerBuilding soldier{kRifleman, {-5, 0.5f, -4}, kZero};
};

TEST_F(EditorTest, BelowTheOpeningLevelNothingIsBuiltOrSold) {
    Record().playerLevel = BaseWindow::kOpeningLevel - 1;
    OpenBase();
    Tap(Card(kRifleman));
    Tap("SearchButton");
    EXPECT_TRUE(Find("Waiting")->IsActive());
    EXPECT_TRUE(Editor().myActiveObjects.empty());
    EXPECT_FALSE(Editor().searching);
    EXPECT_EQ(Record().playerMoney, 1000);
}

TEST_F(EditorTest, WithoutAServerItWaitsAndASearchEndsByItself) {
    // Replaced before the base opens, so that the editor tries the dead connection from the start.
    Runtime::Provide<OnlineLink>("http://127.0.0.1:1");
    OpenBase();
    Find<Button>("SearchButton")->e_click.Raise();
    EXPECT_TRUE(Editor().searching);
    Run(8s);
    EXPECT_TRUE(Shows("Connecting...") && Shows("Play"));
    EXPECT_FALSE(Editor().searching);
    EXPECT_TRUE(Editor().myActiveObjects.empty());
}

TEST_F(EditorTest, ABoughtUnitIsDraggedOntoTheGroundAndUploadedWhenTheTabCloses) {
    Record().playerSkills[2] = 4;
    OpenBase();
    Tap(Card(kRifleman));
    Tap(Card(kRifleman));
    // The first tap pays 150 of the 1000. The second buys nothing, as the card still holds a unit.
    EXPECT_EQ(StoredRecord().playerMoney, 850) << "a card that holds one sells no second";
    EXPECT_TRUE(Shows("x1"));

    DragCard(kRifleman, {Handle({4, -2})});
    // Index 0 is the main building, so the first bought unit is at 1.
    EXPECT_THAT(Placed(1).LocalPosition(), IsAt({4, -2}));
    EXPECT_FALSE(Placed(1).entity->Get<NPC_pvp>());
    // The rifleman is counted in the first number and the main building in the last.
    EXPECT_THAT(BaseWindow::basesCount, ElementsAre(1, 0, 1));
    EXPECT_TRUE(Record().myBuildings.empty());

    OpenTab("MapTab");
    const NetworkData& stored = Stored().playerData();
    ASSERT_THAT(Ids(stored), ElementsAre(101, kRifleman));
    EXPECT_THAT(stored.pB[1].bPos, IsAt({4, -2}));
    EXPECT_THAT(stored.eI, ElementsAre(0, -1, -1, -1, -1, -1, -1, -1, -1, -1));
    EXPECT_EQ(stored.pS[2], 4);
    EXPECT_FALSE(Editor().modified);
}

TEST_F(EditorTest, ANewObjectIsSpentOnlyIfItFindsAFreeSpotWithinTheLimit) {
    Record().myBuildings = {{.id = kRifleman, .progress = 1, .count = 5}};
    OpenWith({camp, soldier});

    // Dropped on the soldier already standing there, then in the next drag back on its card:
    // neither spends a unit.
    DragCard(kRifleman, {Handle({-5, -4})});
    DragCard(kRifleman, {Handle({3, 0}), Card(kRifleman)});
    EXPECT_EQ(Record().myBuildings[0].count, 5);
    EXPECT_THAT(BaseWindow::basesCount, ElementsAre(1, 0, 1));
    EXPECT_FALSE(Editor().objectGrabbed);

    // Passes a free spot and ends on a taken one, so it stays at the last free one and costs one
    // unit.
    DragCard(kRifleman, {Handle({3, 0}), Handle({-5, -4})});
    EXPECT_THAT(Placed(2).LocalPosition(), IsAt({3, 0}));

    // Two riflemen is the limit at this level, so the third is refused and the count stays at 4.
    DragCard(kRifleman, {Handle({7, 0})});
    EXPECT_TRUE(Shows("Update base for more buildings!"));
    EXPECT_EQ(Editor().myActiveObjects.Count(), 3);
    EXPECT_EQ(Record().myBuildings[0].count, 4);
}

TEST_F(EditorTest, ASelectedObjectMovesSlidesOffATakenSpotAndIsTrashedInTheCorner) {
    OpenWith({camp, soldier, {kSandbags, {5, 0.5f, 0}, kZero}});
    const Vec2 start = Pixels({-5, -4});
    // Nine pixels still count as a tap, which selects the soldier. The drags below move whatever
    // is selected, even though they begin where he no longer stands.
    Drag({start, start + Vec2{9, 0}});
    ASSERT_EQ(Editor().selectedBuildingData, Editor().myActiveObjects[1]) << "under 10 pixels is a tap";

    Drag({start, Handle({0, 2}), Handle({5, 0})});
    EXPECT_THAT(Placed(1).LocalPosition(), IsAt({0, 2}));
    Drag({start, Handle({-2, 1}), Handle({5, 0}), Card(kRifleman)});
    EXPECT_THAT(Placed(1).LocalPosition(), IsAt({-2, 1})) << "lifted over the interface";

    // This corner is the bin. He leaves the count and does not return to the stock.
    Drag({start, Handle({13, 9})});
    EXPECT_THAT(BaseWindow::basesCount, ElementsAre(0, 0, 2));
    EXPECT_FALSE(Editor().selectedBuildingData);
    EXPECT_TRUE(Record().myBuildings.empty());

    // Selects the main building, which the same drag can neither move nor throw away.
    Tap(Pixels({0, -15}));
    Drag({start, Handle({13, 9})});
    EXPECT_THAT(Placed(0).LocalPosition(), IsNear(NetworkData::kMainBuildingPosition));
}

TEST_F(EditorTest, ASecondFingerTurnsANewObjectTowardItAndAPlacedOneAway) {
    Record().myBuildings = {{.id = kRifleman, .progress = 1, .count = 1}};
    OpenBase();
    Press(Card(kRifleman));
    Move(Card(kRifleman) + Vec2{0, 40});
    Move(Handle({0, -4}));
    Press(Pixels({8, -4}), 1);
    Input::PushReleaseAll();
    Run(0.2s);
    // From {0, -4} to the second finger at {8, -4} is straight along +x, a yaw of 90.
    EXPECT_NEAR(Placed(1).EulerAngles().y, 90, 5);

    Tap(Pixels({0, -4}));
    Press(Pixels({-6, -8}));
    Press(Pixels({4, 1}), 1);
    Move(Pixels({5, 1}), 1);
    Input::PushReleaseAll();
    Run(0.2s);
    // From {0, -4} to {5, 1} is a yaw of 45. A placed object turns its back to the finger, so 45 +
    // 180 = 225.
    EXPECT_NEAR(Placed(1).EulerAngles().y, 225, 5);
}

TEST_F(EditorTest, TheCameraPansWithinTheBaseAndTiltsWhenPinchedLow) {
    OpenBase();
    const Ref<Transform> look = Find<Transform>("BaseLook");
    const auto pinch = [&](float from, float step) {
        Press({100, 700});
        Press({from, 700}, 1);
        // The first finger rests while the other moves for 30 frames: from 200 in steps of 10 it
        // reaches 500, so the gap grows from 100 to 400.
        for (int frame = 1; frame <= 30; ++frame) {
            Move({from + step * static_cast<float>(frame), 700}, 1);
        }
        Input::PushReleaseAll();
        Run(1.5s);
    };
    pinch(200, 10);
    // Spreading the fingers brings the look point down to 25, and closing them raises it to 60.
    EXPECT_FLOAT_EQ(look->Position().y, 25);
    EXPECT_NEAR(Camera::Shown()->transform->EulerAngles().x, 82.5f, 0.1f);
    pinch(600, -10);
    EXPECT_FLOAT_EQ(look->Position().y, 60);

    Drag({{650, 700}, {550, 700}});
    EXPECT_NEAR(look->LocalPosition().x, 0.5f * 100 * frameTime * 4.4f, 0.01f);
    // Six times the last drag, which would carry the view past the edge, so it stops at 11.
    Drag({{650, 700}, {50, 700}});
    EXPECT_NEAR(look->LocalPosition().x, 11, 0.01f);
}

TEST_F(EditorTest, TheFilterShowsOneTypeAndIsResetWhenTheTabOpensAgain) {
    OpenBase();
    Tap("FilterDefense");
    EXPECT_FALSE(Find("Card1")->IsActive());
    EXPECT_TRUE(Find("Card61")->IsActive());
    OpenTab("MapTab");
    OpenTab("BaseTab");
    EXPECT_TRUE(Find("Card1")->IsActive());
    // The chosen filter's button is 115 high and the others are 90.
    EXPECT_EQ(Find<Widget>("FilterAll")->Height(), 115);
    EXPECT_EQ(Find<Widget>("FilterDefense")->Height(), 90);
}

TEST_F(EditorTest, UpgradesCostGoldUntilTheLastLevel) {
    Record().playerBaseLvl = 3;
    Record().playerGold = 1000;
    OpenBase();
    Tap(Pixels({0, -15}));
    Run(0.5s);
    TapIn("BuildingCard", "Upgrade");
    TapIn("BuildingCard", "Upgrade");
    EXPECT_FALSE(Find("BuildingCard")->transform->Find("Upgrade")->entity->IsActive());
    // Called directly because the button is gone at level 5. It must not charge again: the two
    // upgrades cost 90 and 160, which leaves 750.
    Editor().UpdateBase();
    EXPECT_EQ(StoredRecord().playerGold, 1000 - 90 - 160);
    EXPECT_EQ(StoredRecord().playerBaseLvl, 5);
    OpenTab("MapTab");
    EXPECT_THAT(Ids(Stored().playerData()), ElementsAre(105));
}

TEST_F(EditorTest, TheFirstBuildHasOneMainBuildingOfTheHigherLevel) {
    const PlayerBuilding bunker{104, camp.bPos, kZero};
    const PlayerBuilding unknown{57, kZero, kZero};
    const struct {
        int level;
        List<PlayerBuilding> layout;
        List<int> built;
    } cases[] = {{3, {camp, soldier}, {103, kRifleman}},
                 {1, {soldier, bunker, camp}, {104, kRifleman}},
                 {2, {unknown, soldier}, {102, kRifleman}},
                 {2, {}, {102}},
                 {99, {camp}, {105}}};
    for (const auto& [level, layout, built] : cases) {
        Record().playerBaseLvl = level;
        OpenWith(layout);
        OpenTab("MapTab");
        EXPECT_EQ(Ids(Stored().playerData()), built);
        // The record follows the layout too: a 104 raises a recorded level of 1 to 4.
        EXPECT_EQ(Record().playerBaseLvl, built[0] - 100);
    }
}

TEST_F(EditorTest, AnUploadThatCouldNotStartStaysPendingAndLeavingTheGameSendsIt) {
    OpenWith({camp, soldier});
    Tap(Pixels({-5, -4}));
    Drag({Pixels({-5, -4}), Handle({0, 2})});
    Gateway().connected = false;
    // Closing the tab would upload the move, but without a connection the server keeps the old
    // place.
    OpenTab("MapTab");
    OpenTab("BaseTab");
    EXPECT_THAT(Stored().playerData().pB[1].bPos, IsAt({-5, -4}));

    Gateway().connected = true;
    // Pausing the app sends the change that is still waiting.
    runtime.SetAppPaused(true);
    runtime.SetAppPaused(false);
    EXPECT_THAT(Stored().playerData().pB[1].bPos, IsAt({0, 2}));
}

TEST_F(EditorTest, TheRankMarkLooksAtEveryRewardThatTheRatingHasEarned) {
    OpenBase();
    const struct {
        int rating, taken;
        bool marked;
    } cases[] = {{49, 0, false}, {120, 1, true}, {120, 2, false}, {9000, 50, false}, {-70, 0, false}};
    // A rating of 120 earns two rewards, so the mark shows with one taken and goes with both. At
    // 49 or -70 there is nothing to take.
    for (const auto& [rating, taken, marked] : cases) {
        Me().SetRating(rating);
        // Cleared first, or the rewards taken in the last case would count in this one.
        Record().rRews = {};
        std::fill_n(Record().rRews.begin(), taken, 1);
        Editor().CheckRank();
        // Reads the mark's own flag, whatever the state of its parents.
        EXPECT_EQ(Find("RankMark")->IsActiveSelf(), marked) << rating << ", " << taken;
    }
}

}  // namespace
}  // namespace tolvane
