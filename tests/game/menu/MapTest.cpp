/*
 * Follows the player over the map: travelling along the path, opening a marker's card, starting a
 * level from it, and being led there by the tutorial. Taps go to the pixels where the camera shows
 * a marker, so the view has to settle before a marker is tapped. The line's lie on the land and
 * the text of an object's card are checked directly.
 */
#include "engine/models/Ground.h"
#include "game/ui/menu/BotMenuUI.h"
#include "game/ui/menu/map/BuildingStats.h"
#include "game/ui/menu/map/GeneratePath.h"
#include "game/ui/menu/map/MapSelector.h"
#include "game/ui/menu/map/MapUI.h"
#include "tests/game/menu/MenuTest.h"

namespace tolvane {
namespace {

class MapTest : public MenuTest {
protected:
    void OpenCard(int marker) {
        // Spreads seven markers evenly over 0 to 7: marker 1 gives 0, marker 4 gives 3.5 and
        // marker 7 gives 7.
        The<GeneratePath>().Move(static_cast<float>(marker - 1) * 7.0f / 6.0f);
        // The view must come to rest first, because the marker's pixels are read from the camera
        // as it stands.
        Run(1.5s);
        Tap(MarkerPixels(marker));
        Run(0.3s);
    }

    // Looks for the button inside the card, so a part of the same name elsewhere is not hit.
    void TapOnCard(std::string_view button) { Tap(CenterOf(PartOf<Widget>("LevelCard", button))); }
};

TEST_F(MapTest, EachMarkerAndItsCardTellHowFarThePlayerHasCome) {
    using enum Map_Point::Stage;
    // With level 3 current, markers 1 and 2 are finished, 3 is active and the rest are closed.
    // Closed ones differ in the button's text: 4 and 5 ask for the previous level, 6 and 7 are not
    // ready.
    Record().currentLevel = 3;
    EnterMenu();
    const struct {
        int marker;
        Map_Point::Stage stage;
        const char* button;
    } cases[] = {{1, Finished, "play"},  {2, Finished, "play"},  {3, Active, "play"},
                 {4, Closed, "finPrev"}, {5, Closed, "finPrev"}, {6, Closed, "notready"},
                 {7, Closed, "notready"}};
    for (const auto& [marker, stage, button] : cases) {
        SCOPED_TRACE(marker);
        // A short drag closes the card of the previous marker, so it cannot cover the next one.
        DragUp(1.0f, 2);
        OpenCard(marker);
        const Ref<Map_Point> point = The<MapSelector>().selectedPoint;
        ASSERT_EQ(point, The<GeneratePath>().points[marker - 1]);
        EXPECT_EQ(point->currentStage, stage);
        EXPECT_TRUE(Shows("Operation: " + point->mapData->nameKey.Text()));
        EXPECT_TRUE(Shows(Localize(button)));
        EXPECT_EQ(Shows("Hard"), stage == Finished);
        if (stage == Closed) {
            // On a closed level the button is there but must start nothing, even after the time a
            // start would need.
            TapOnCard("Play");
            Run(1.2s);
            EXPECT_FALSE(Scenes::IsLoading());
        }
    }
}

TEST_F(MapTest, HardStartsAHardRunOnceTheBarHasFilled) {
    Record().currentLevel = 2;
    EnterMenu();
    OpenCard(1);
    TapOnCard("Hard");
    Run(1.7s);
    // After 1.7 seconds the bar is still filling, so the menu must still be the active scene.
    EXPECT_EQ(Scenes::ActiveName(), "Menu");
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "Level1"; }));
    EXPECT_TRUE(Data().settings->hardMode);
}

TEST_F(MapTest, ADragTravelsBetweenTheEndsAndClosesTheCard) {
    EnterMenu();
    const MapSelector& map = The<MapSelector>();
    EXPECT_EQ(map.pathProgress, 0.5f);
    Tap(MarkerPixels(1));
    ASSERT_TRUE(map.selectedPoint);

    for (const auto& [pixels, time, marker] : {std::tuple(-40.0f, 7.0f, 7), {40.0f, -1.0f, 1}}) {
        // Four swipes of 20 frames at 40 pixels make 3200 pixels, enough to run into either end.
        // Progress must stop exactly at 7 or -1, with the traveller on the last or first marker.
        for (int swipe = 0; swipe < 4; ++swipe) {
            DragUp(pixels, 20);
        }
        EXPECT_EQ(map.pathProgress, time);
        EXPECT_THAT(Find<Transform>("Traveller")->Position(),
                    IsNear(Find<Transform>(Concat("Marker", marker))->Position()));
    }
    EXPECT_FALSE(map.selectedPoint);
    EXPECT_FALSE(Find("LevelCard")->IsActive());

    // With the map blocked the same drag moves nothing, so progress stays at the -1 where the last
    // swipes left it.
    Data().blockMap = true;
    DragUp(-40.0f, 20);
    EXPECT_EQ(map.pathProgress, -1.0f);
}

TEST_F(MapTest, TheLineLiesOnTheLandAndIsBuriedInsideTheMarkers) {
    EnterMenu();
    const GeneratePath& route = The<GeneratePath>();
    ASSERT_EQ(route.lR->Points().Count(), 61);
    for (const Vec3 point : route.lR->Points()) {
        // Within 3 units of a marker, measured flat on the ground, a point must lie below the
        // surface; elsewhere it must lie on or above it.
        const bool inside = std::ranges::any_of(route.points, [&](const Ref<Map_Point>& marker) {
            return Distance(XZ(marker->transform->Position()), XZ(point)) < 3.0f;
        });
        const float seen = Ground::At(point)->Surface().HeightAt(XZ(point));
        EXPECT_TRUE(inside ? point.y < seen : point.y >= seen) << ToText(point);
    }
}

TEST_F(MapTest, TheTutorialLeadsANewPlayerIntoTheFirstBattleOnce) {
    // Read anew at each call, since the finger moves on between the steps.
    const auto finger = [] { return TutorialStart::init->fingerTr->transform->Position().XY(); };
    Scenes::LoadNow("Menu");
    Run(3s);
    // Neither another tab nor a drag may lead away: the map stays selected and the finger stays on
    // marker 1.
    OpenTab("MissionsTab");
    DragUp(-40.0f, 20);
    EXPECT_EQ(The<BotMenuUI>()._selected, BotMenuUI::kMapTab);
    EXPECT_LT(Distance(finger(), MarkerPixels(1)), 2.0f);

    Tap(finger());
    // The first tap alone does not count as done; the key is written a little later, before the
    // second tap starts the level.
    EXPECT_FALSE(Platform::Prefs().Has("TutStart"));
    Run(1.2s);
    EXPECT_EQ(Platform::Prefs().GetInt("TutStart"), 1);
    Tap(finger());
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "Level1"; }));
    EXPECT_FALSE(Data().settings->hardMode);

    Scenes::LoadNow("Menu");
    Run(1s);
    EXPECT_FALSE(TutorialStart::init);
}

TEST_F(MapTest, AnObjectsCardListsTheStatsOfItsKind) {
    // Six different numbers for counts and limits, so any two that were swapped would show in the
    // text.
    const std::array placed{1, 2, 3};
    BaseSO base;
    base.durability = 500;
    base.allyAwaliable = 4;
    base.mineAwaliable = 5;
    base.buildingAwaliable = 6;
    EXPECT_EQ(BuildingStats(base, placed),
              "<sprite=4> Defense: 500<br><sprite=15> Soldiers: 1 (4)<br>"
              "<sprite=7> Mines: 2 (5)<br><sprite=14> Buildings: 3 (6)<br>");
    const struct {
        int id;
        const char* start;
    } cases[] = {{1, "<sprite=3> "}, {31, "<sprite=0> "}, {61, "<sprite=4> "}};
    for (const auto& [id, start] : cases) {
        EXPECT_THAT(BuildingStats(*Data().items->GetBildingByID(id), placed), testing::StartsWith(start));
    }
}

}  // namespace

}  // namespace tolvane
