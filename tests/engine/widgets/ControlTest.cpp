/*
 * Drives widgets through simulated input and checks both their state and what they report. Show
 * builds the interface from text, Drag, Tap and the Input calls act on it in screen pixels with y
 * pointing up, and Step or Run lets frames pass. Pushed input is handled in the next Step, so the
 * checks come after it. Reports are gathered in vectors, whose exact contents also prove that
 * nothing extra was sent.
 */
#include "apps/allocations/Allocations.h"
#include "tests/engine/widgets/WidgetTest.h"

namespace tolvane::engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ControlTest : public WidgetTest {
protected:
    /// A list 1000 longer than the screen, with a button at its top and three pages below that.
    Ref<ScrollView> ShowList() {
        // Without spacing the content is 880 + 1400 = 2280 high on a screen of 1280. The remaining
        // 1000 make a drag of 100 pixels worth 0.1 of Position, which is 1 at the top and 0 at the
        // bottom.
        Show(R"(
- template: ui/scroll_list
  with: { spacing: 0, padding: 0 }
  overrides:
    Content:
      children:
        - { template: ui/button, name: Row, components: { Widget: { size: [720, 880] } } }
        - name: Pages
          components: { Widget: { size: [720, 1400] }, PageView: { content: Sheets } }
          children:
            - name: Sheets
              components: { Widget: ~ }
              children: [{ components: { Image: ~ } }, { name: Two, components: { Image: ~ } }, { components: { Image: ~ } }])");
        Listen({"Row"});
        return Find<ScrollView>("List");
    }
};

TEST_F(ControlTest, ADragPassesFromAButtonToItsListWhichCoastsAndSpringsBackWhilePaused) {
    const Ref<ScrollView> list = ShowList();
    // Stops game time; the list has to coast and spring back all the same.
    Clock::SetScale(0);
    Drag({360, 500}, {360, 700});
    EXPECT_THAT(clicks, IsEmpty());
    const float released = list->Position();
    // The drag starts on the button and goes up by 200 of the 1000 pixels, so Position falls from
    // 1 to about 0.8.
    EXPECT_NEAR(released, 0.8f, 0.03f);
    Run(3s);
    EXPECT_LT(list->Position(), released - 0.2f);

    list->SetPosition(1);
    Drag({360, 1000}, {360, 600});
    // Pulling down at the top takes the list past its end, and it must then settle at exactly 1.
    EXPECT_GT(list->Position(), 1.05f);
    Run(2s);
    EXPECT_EQ(list->Position(), 1);

    Input::PushWheel(-100, {360, 640});
    Run(2s);
    EXPECT_EQ(list->Position(), 0);
    EXPECT_NEAR(PixelsOf("Pages").min.y, 0, 0.01f);
}

TEST_F(ControlTest, PagesTakeSidewaysDragsSnapAndLeaveTheRestToTheList) {
    const Ref<ScrollView> list = ShowList();
    const Ref<PageView> pages = Find<PageView>("Pages");
    Drag({600, 200}, {560, 200}, 40);
    EXPECT_EQ(pages->Page(), 0);
    Drag({600, 200}, {300, 220});
    Run(2s);
    // Page two fills the frame exactly. Its vertical place is unchanged too, so the 20 pixels of
    // upward movement in the drag didn't reach the list.
    EXPECT_THAT(PixelsOf("Two"), Spans(0, -1000, 720, 400));
    pages->NextPage();
    // From page 1 the second call has nowhere to go, as the three pages are numbered 0 to 2.
    pages->NextPage();
    EXPECT_EQ(pages->Page(), 2);
    Drag({360, 100}, {380, 300});
    EXPECT_LT(list->Position(), 0.9f);
    EXPECT_EQ(pages->Page(), 2);
}

TEST_F(ControlTest, TogglesOfAGroupAreExclusive) {
    Show(R"(
- components: { RowLayout: ~, ToggleGroup: ~ }
  children: [{ template: ui/tab, name: A, with: { isOn: true } }, { template: ui/tab, name: B }])");
    std::vector<std::string> changes;
    for (const std::string name : {"A", "B"}) {
        // The name is captured by value because the loop variable is gone when the callback runs.
        Find<Toggle>(name)->e_changed.Subscribe(
            &listener, [&, name](bool on) { changes.push_back(Concat(name, " ", on)); });
    }
    Tap("B");
    Tap("B");
    Find<Toggle>("A")->SetOnWithoutNotify(true);
    // The first tap turns A off before B on, and the second changes nothing. The silent call still
    // turns B off, without a report from either.
    EXPECT_THAT(changes, ElementsAre("A false", "B true"));
    EXPECT_FALSE(Find<Toggle>("B")->IsOn());
}

TEST_F(ControlTest, SlidersRestOnTheirStepsAndATapFlipsASwitch) {
    Show(R"(
- { template: ui/slider, with: { steps: 3 } }
- { template: ui/switch, components: { Widget: { anchor: top } } })");
    std::vector<float> values;
    for (const char* name : {"Slider", "Switch"}) {
        Find<Slider>(name)->e_changed.Subscribe(&listener, [&](float value) { values.push_back(value); });
    }
    Drag({200, 640}, {700, 640});
    Find<Slider>("Slider")->SetValueWithoutNotify(0.4f);
    // Three steps allow 0, 0.5 and 1, so 0.4 rests at 0.5, the middle of the screen.
    EXPECT_NEAR(Find<Widget>("Slider")->transform->Find("Handle")->Position().x, 360, 0.01f);
    Tap("Switch");
    Tap("Switch");
    EXPECT_THAT(values, ElementsAre(0.5f, 1, 1, 0));
}

TEST_F(ControlTest, AnInputFieldEditsByCharactersAndReportsWhenItIsLeft) {
    Show("- { template: ui/input_field, with: { maxLength: 7 } }");
    const Ref<InputField> field = Find<InputField>("InputField");
    std::vector<std::string> reported;
    field->e_endEdit.Subscribe(&listener, [&](const std::string& text) { reported.push_back(text); });
    field->Set("Яна");
    Input::PushText("ignored");
    Step();
    Tap("InputField");
    Input::PushKey(Key::Left, true);
    Input::PushKey(Key::Backspace, true);
    Step();
    // The field holds two letters here, as Backspace took the middle one, and there is room for
    // five more. The newline is dropped, the tag counts as four plain characters, and only x still
    // fits.
    Input::PushText("\n<br>xyz");
    Step();
    EXPECT_EQ(Find<Text>("Label")->Reading(), "Я<br>xа");
    Tap({10, 10});
    EXPECT_THAT(reported, ElementsAre("Я<br>xа"));
    EXPECT_FALSE(Input::WantsText());
}

TEST_F(ControlTest, TheJoystickFollowsOneFingerOrTheKeysAlsoWhileHidden) {
    Show("- { template: ui/joystick }\n- { template: ui/button, name: Fire }");
    Listen({"Fire"});
    const Ref<Joystick> stick = Find<Joystick>("Joystick");
    const Rect rest = PixelsOf("Pad");
    // Finger 1 stays down during the tap and the drag below, which belong to another pointer. The
    // stick must keep pointing up, at length 1 despite the 700 pixels moved.
    Input::PushTouchDown(1, {500, 200});
    Input::PushTouchMove(1, {500, 900});
    Step(2);
    Tap("Fire");
    Drag({100, 100}, {300, 100});
    EXPECT_THAT(clicks, ElementsAre("Fire"));
    EXPECT_EQ(stick->Direction(), Vec2(0, 1));

    stick->entity->SetActive(false);
    Input::PushTouchUp(1, {500, 900});
    Step();
    EXPECT_EQ(stick->Direction(), Vec2());
    EXPECT_EQ(PixelsOf("Pad"), rest);
    Input::PushKey(Key::A, true);
    Step();
    EXPECT_EQ(stick->Direction(), Vec2(-1, 0));
}

TEST_F(ControlTest, AStillScreenAllocatesNothing) {
    Scenes::LoadNow("Widgets");
    // Lets the new scene settle, so that only the frames after it are counted.
    Step(5);
    const std::size_t before = AllocationCount();
    Step(50);
    EXPECT_EQ(AllocationCount(), before);
}

}  // namespace
}  // namespace tolvane::engine
