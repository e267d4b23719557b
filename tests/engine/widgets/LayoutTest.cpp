/*
 * Builds small interfaces from text and compares the rectangles of their widgets, in screen pixels
 * from the bottom left of a 720 by 1280 screen. Most tests then change something and let a Step
 * pass, after which the layout must have followed. RebuildLayout is the way to get the result
 * without waiting for a Step.
 */
#include "tests/engine/widgets/WidgetTest.h"

namespace tolvane::engine {
namespace {

using LayoutTest = WidgetTest;

TEST_F(LayoutTest, AnchorsPlaceAWidgetInItsParent) {
    // An empty Widget is 100 by 100 in the middle. The pivot follows the anchor unless it is
    // given: at topLeft the offset [10, -20] places the box's own top left corner, so its top is
    // 1280 - 20 = 1260, while a pivot of 0.5 at the right edge leaves half the box off the screen.
    // Margins run left, top, right, bottom.
    const std::pair<std::string, Rect> cases[] = {
        {"{}", {{310, 590}, {410, 690}}},
        {"{ anchor: topLeft, at: [10, -20], size: [200, 50] }", {{10, 1210}, {210, 1260}}},
        {"{ anchor: fill, margin: [1, 2, 3, 4] }", {{1, 4}, {717, 1278}}},
        {"{ anchor: bottomEdge, size: [0, 80], margin: 10 }", {{10, 10}, {710, 90}}},
        {"{ anchor: [0, 0.5, 0.5, 1] }", {{0, 640}, {360, 1280}}},
        {"{ anchor: right, pivot: 0.5, size: 40 }", {{700, 620}, {740, 660}}}};
    for (const auto& [fields, expected] : cases) {
        Show("- children: [{ name: Box, components: { Widget: " + fields + " } }]");
        EXPECT_THAT(PixelsOf("Box"), Spans(expected.min.x, expected.min.y, expected.max.x, expected.max.y))
            << fields;
        // Removes this case's box before the next one of the same name is shown.
        Find("Canvas")->Destroy();
        Step();
    }
}

TEST_F(LayoutTest, CanvasesScaleByTheirWidthAndFollowTheScreen) {
    Show(R"(
- { name: Box, components: { Widget: { anchor: topRight, size: 100 } } }
- components: { Canvas: { width: 360 } }
  children: [{ name: Inner, components: { Widget: { anchor: bottomLeft, size: 100 } } }])");
    // A width of 360 on a screen of 720 doubles every size.
    EXPECT_THAT(PixelsOf("Inner"), Spans(0, 0, 200, 200));

    Screen::SetSize({1080, 1440});
    Find<Canvas>("Canvas")->SetReferenceWidth(2160);
    Step();
    // The outer canvas now counts 2160 units across 1080 pixels, so the box of 100 takes 50 in the
    // new top right corner.
    EXPECT_THAT(PixelsOf("Box"), Spans(1030, 1390, 1080, 1440));
    EXPECT_THAT(PixelsOf("Inner"), Spans(0, 0, 100, 100));
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPositionAndBack) {
    Show("- { name: Box, components: { Widget: { anchor: top } } }");
    const Ref<Widget> box = Find<Widget>("Box");
    box->transform->SetPosition({100, 1000, 0});
    // Measured from the anchor in the middle of the top edge: 100 - 360 = -260 and 1000 - 1280 =
    // -280.
    EXPECT_EQ(box->AnchoredPosition(), Vec2(-260, -280));
    box->SetAnchoredX(0);
    box->SetOwnSize({20, 20});
    // The new size leaves the position alone, because a widget is resized around its pivot.
    EXPECT_THAT(box->transform->Position(), IsNear({360, 1000, 0}));
}

TEST_F(LayoutTest, ARowSharesSpareRoomAndSkipsHiddenChildren) {
    Show(R"(
- components: { Widget: { anchor: bottomEdge, size: [0, 100] }, RowLayout: { spacing: 10, padding: 10 } }
  children:
    - { name: A, components: { Widget: { size: [80, 40] } } }
    - { name: B, components: { Widget: { anchor: fill }, LayoutItem: ~ } }
    - { name: C, components: { Image: ~ } })");
    EXPECT_THAT(PixelsOf("A"), Spans(10, 30, 90, 70));
    // A keeps its width of 80. Padding, two gaps and A leave 720 - 20 - 20 - 80 = 600, which B and
    // C share as 300 each.
    EXPECT_THAT(PixelsOf("B"), Spans(100, 10, 400, 90));

    Find<LayoutItem>("B")->SetPreferredSize({100, 0});
    Find("A")->SetActive(false);
    Step();
    // The hidden A takes its gap with it, leaving 690. B first gets its preferred 100, then each
    // gets half of the other 590, so B is 395 wide and C 295.
    EXPECT_THAT(PixelsOf("B"), Spans(10, 10, 405, 90));
    EXPECT_THAT(PixelsOf("C"), Spans(415, 10, 710, 90));
}

TEST_F(LayoutTest, AGridFitsItsRowsAtOnceWhenRebuiltEvenWhileHidden) {
    Show(R"(
- name: Grid
  active: false
  components: { Widget: { anchor: topEdge }, GridLayout: { columns: 2, spacing: 20, fit: height } }
  children:
    - { name: Gone, components: { Image: ~ } }
    - { name: First, components: { Image: ~ } }
    - { name: Second, components: { Image: ~ } })");
    const Ref<Widget> grid = Find<Widget>("Grid");
    Find("Gone")->Destroy();
    SpawnCopy(Find("First"), grid->transform)->name = "Third";
    // No Step has passed since the changes, yet the destroyed child may no longer hold a cell and
    // the copy must have one.
    grid->RebuildLayout();
    // Cells are (720 - 20) / 2 = 350 wide and equally high. Second is now the second of the first
    // row, Third starts the next one, and two rows with a gap make 720.
    EXPECT_THAT(PixelsOf("Second"), Spans(370, 930, 720, 1280));
    EXPECT_THAT(PixelsOf("Third"), Spans(0, 560, 350, 910));
    EXPECT_FLOAT_EQ(grid->Height(), 720);
}

TEST_F(LayoutTest, AColumnGrowsWithWrappedTextAndLeavesItsChildrenInPlaceWhenDisabled) {
    Show(R"(
- name: Column
  components: { Widget: { anchor: top, size: 300 }, ColumnLayout: { fit: height } }
  children:
    - { name: Words, components: { Text: { text: one, fit: height } } }
    - { name: Below, components: { Widget: { anchor: top, size: 50 } } })");
    const float line = Find<Widget>("Words")->Height();
    Find<Text>("Words")->Set("these words are too many for one line");
    Step();
    // The column is 300 wide, so the longer text wraps onto two lines, and the column grows by the
    // added line.
    EXPECT_FLOAT_EQ(Find<Widget>("Column")->Height(), 2 * line + 50);

    Find<ColumnLayout>("Column")->SetEnabled(false);
    // Disabling the layout leaves its last arrangement, and from then on the child's own anchored
    // position counts again.
    EXPECT_THAT(PixelsOf("Below"), Spans(335, 1230 - 2 * line, 385, 1280 - 2 * line));
    Find<Widget>("Below")->SetAnchoredY(0);
    Step();
    EXPECT_THAT(PixelsOf("Below"), Spans(335, 1230, 385, 1280));
}

}  // namespace
}  // namespace tolvane::engine
