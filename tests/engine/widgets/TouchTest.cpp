/*
 * Pushes raw touches, keys of the wheel included, into Input and checks which widget or component
 * hears of them, and as what. The fixture's Tap and Drag push one event and step one frame at a
 * time; cases about timing push events themselves and choose when to step. Button clicks arrive in
 * the fixture's clicks list, while Recorder notes taps and drags on any entity that carries it.
 */
#include "tests/engine/widgets/WidgetTest.h"

namespace tolvane::engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using TouchTest = WidgetTest;

// Notes the calls in the order they come, each followed by a space, so one string comparison
// checks both order and number. Movement is summed apart from them, since a drag may be reported
// over several frames.
class Recorder final : public Component, public TapHandler, public DragHandler {
public:
    void OnTap(const Pointer&) override { heard += "tap "; }
    void OnDragBegin(const Pointer&) override { heard += "begin "; }
    void OnDrag(const Pointer& pointer) override { dragged += pointer.delta; }
    void OnDragEnd(const Pointer&) override { heard += "end "; }

    std::string heard;
    Vec2 dragged;
};

// Lets the YAML below name Recorder as a component.
const RegisterComponents<Recorder> registered;

TEST_F(TouchTest, AGestureQuickerThanAFrameIsSpreadOverSeveral) {
    Show("- {}");
    Input::PushTouchDown(0, {10, 10});
    Input::PushTouchMove(0, {15, 10});
    Input::PushTouchUp(0, {30, 10});
    Input::PushTouchDown(0, {50, 50});
    // Both moves and the way to the lifting point merge into one frame: 5 + 15 = 20. The end then
    // gets a frame of its own, and the second touch waits for the one after, though it uses the
    // same id.
    const std::tuple<TouchPhase, Vec2> frames[] = {{TouchPhase::Began, {}},
                                                   {TouchPhase::Moved, {20, 0}},
                                                   {TouchPhase::Ended, {}},
                                                   {TouchPhase::Began, {}},
                                                   {TouchPhase::Stationary, {}}};
    for (const auto& [phase, delta] : frames) {
        Step();
        EXPECT_THAT(Input::Touches(), ElementsAre(testing::FieldsAre(0, phase, testing::_, delta)));
    }
}

TEST_F(TouchTest, ATapGoesToTheTopmostWidgetThatTakesIt) {
    // Each pair is the widget put over Bottom and the name that should be clicked. An empty name
    // means that nobody is: a disabled button still keeps the tap from what lies beneath, whereas
    // a disabled tap area lets it through. In the last case Top is back in the middle but outside
    // its parent's mask.
    const std::pair<std::string, std::string> cases[] = {
        {"{ template: ui/button, name: Top }", "Top"},
        {"{ template: ui/button, name: Top, rotation: [90, 0, 0] }", "Bottom"},
        {"{ template: ui/button, name: Top, scale: 0 }", "Bottom"},
        {"{ template: ui/button, name: Top, components: { Button: { interactable: false } } }", ""},
        {"{ template: ui/tap_area, name: Top, components: { Button: { interactable: false } } }", "Bottom"},
        {"{ template: ui/button, name: Top, components: { CanvasGroup: { takesTouches: false } } }",
         "Bottom"},
        {"{ components: { Canvas: { takesTouches: false } }, children: [{ template: ui/button, name: Top }] "
         "}",
         "Bottom"},
        {"{ components: { Widget: { at: [300, 0] }, Mask: ~ }, children: "
         "[{ template: ui/button, name: Top, components: { Widget: { at: [-300, 0] } } }] }",
         "Bottom"}};
    for (const auto& [top, expected] : cases) {
        Show("- { template: ui/backdrop, name: Bottom }\n- " + top +
             "\n- components: { Image: { picture: star } }");
        Listen({"Bottom", "Top"});
        Tap(Screen::Size() / 2);
        // The exchange also empties the list for the next case.
        EXPECT_EQ(clicks.empty() ? "" : std::exchange(clicks, {}).front(), expected) << top;
        // The next case shows a canvas with the same names, so this one has to be gone before they
        // are looked up.
        Find("Canvas")->Destroy();
        Step();
    }
}

TEST_F(TouchTest, LiftingElsewhereIsNoTapAndATapThatClosesItsWindowStaysOnTheInterface) {
    Show("- { template: ui/button, name: Close }");
    Listen({"Close"});
    Drag({360, 640}, {360, 900});
    EXPECT_THAT(clicks, IsEmpty());
    // The lifted touch can still be read here, as no frame has passed since the one in which it
    // ended.
    EXPECT_FALSE(Interface::IsOver(Input::Touches()[0]));

    Find<Button>("Close")->e_click.Subscribe(&listener, [] { Find("Close")->SetActive(false); });
    Tap("Close");
    EXPECT_THAT(clicks, ElementsAre("Close"));
    // The button is hidden by now, yet its touch still counts as the interface's, so the scene
    // behind does not take it as well.
    EXPECT_TRUE(Interface::IsOver(Input::Touches()[0]));
}

TEST_F(TouchTest, ADragCancelsTheTapAndEndsEvenIfItsWidgetWasHidden) {
    Show("- { name: Card, components: { Widget: ~, Recorder: ~ } }");
    const Ref<Recorder> card = Find<Recorder>("Card");
    // Three pixels are still a tap; the thirty below make a drag.
    Drag({360, 640}, {363, 640});
    EXPECT_EQ(card->heard, "tap ");

    Input::PushTouchDown(3, {360, 640});
    Input::PushTouchMove(3, {360, 670});
    // One frame for the touch going down and one for its move, so the drag has begun before the
    // card is hidden.
    Step(2);
    card->entity->SetActive(false);
    Input::PushTouchUp(3, {360, 670});
    Step();
    EXPECT_EQ(card->heard, "tap begin end ");
    EXPECT_EQ(card->dragged, Vec2(0, 30));
}

TEST_F(TouchTest, ACollidersHandlerIsTappedOnlyWhereNoWidgetIs) {
    Build("{ position: [0, 0, -10], components: { Camera: ~ } }");
    const auto block = Build<Recorder>("components: { BoxCollider: { size: 2 }, Recorder: ~ }");
    Show("- { name: Cover, components: { Widget: { size: 20 }, Image: ~ } }");
    Tap("Cover");
    // The corner is clear of both the cover and the block.
    Tap({10, 10});
    EXPECT_EQ(block->heard, "");
    // 40 pixels from the middle is past the cover's half width of 10 but still on the block.
    Tap({400, 640});
    EXPECT_EQ(block->heard, "tap ");
}

TEST_F(TouchTest, TheWheelPinchesWhereThereIsNoWidget) {
    Show("- {}");
    Input::PushWheel(1, {360, 640});
    Step(3);
    // One turn of the wheel becomes two touches that move apart, the first to the left and the
    // second to the right.
    ASSERT_EQ(Input::Touches().size(), 2U);
    EXPECT_LT(Input::Touches()[0].delta.x, 0);
    EXPECT_GT(Input::Touches()[1].delta.x, 0);
}

}  // namespace
}  // namespace tolvane::engine
