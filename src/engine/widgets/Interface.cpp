/*
 * Drives the canvases through two phases of a frame: the input phase feeds touches and the wheel
 * to the router, and the layout phase places each shown root canvas and then rebuilds it. Hit
 * tests and the search for readable texts walk the widgets in drawing order, so a later find lies
 * over an earlier one. Both rest on the sorted canvas list, and the router comes back here for a
 * hit test while it handles a touch.
 */
#include "engine/widgets/Interface.h"

#include "engine/scene/Screen.h"
#include "engine/widgets/text/Text.h"

namespace tolvane::engine {

namespace {

/// Fainter text than this cannot be read.
constexpr float kLeastOpacity = 0.05f;

// False sorts before true, so canvases in the world come first and those on the screen lie over
// them.
std::pair<bool, int> DrawingOrder(const Ref<Canvas>& canvas) {
    return {!canvas->IsInWorld(), canvas->Order()};
}

/// The toolkit's own parts say for themselves whether they block; any other handler does.
bool TakesTouches(const Widget& widget) {
    const auto isHandler = [](const std::unique_ptr<Component>& component) {
        const Component* any = component.get();
        return any->IsEnabled() && !dynamic_cast<const WidgetPart*>(any) &&
               (dynamic_cast<const TapHandler*>(any) || dynamic_cast<const DragHandler*>(any));
    };
    return AnyPart(widget, &WidgetPart::BlocksTouches) ||
           std::ranges::any_of(widget.entity->Components(), isHandler);
}

void FindTopmost(Widget& widget, Vec2 position, Ref<Widget>& topmost) {
    const auto* canvas = dynamic_cast<const Canvas*>(&widget);
    if ((canvas && (!canvas->takesTouches || canvas->IsInWorld())) ||
        AnyPart(widget, &WidgetPart::IsUntouchable)) {
        // Leaves out the whole branch: nothing below an untouchable widget can be hit either.
        return;
    }
    const bool covers = widget.Covers(position);
    if (covers && TakesTouches(widget)) {
        topmost = &widget;
    }
    // Children may stick out of their parent, so a miss ends the search only where a part clips
    // them.
    if (covers || !AnyPart(widget, &WidgetPart::ClipsChildren)) {
        widget.ForEachChild([&](Widget& child) { FindTopmost(child, position, topmost); });
    }
}

/// A text with a place in the drawing order, to tell what lies over it.
class TextFinder {
public:
    void Search(const Widget& widget, Rect clip, float opacity) {
        drawn.push_back(&widget);
        ForEachPart(widget, [&](const WidgetPart& part) { opacity *= part.Opacity(); });
        if (const Ref<Text> text = widget.entity->Get<Text>(); text && text->IsEnabled()) {
            const Rect seen = widget.OnScreen(text->Bounds()).Within(clip);
            if (opacity * text->Alpha() >= kLeastOpacity && !seen.Inset(0.5f).IsEmpty()) {
                Add(text->Reading(), seen.Center());
            }
        }
        // Narrowed after the widget's own text was measured, so a mask cuts only what is below it.
        if (AnyPart(widget, &WidgetPart::ClipsChildren)) {
            clip = clip.Within(widget.OnScreen(widget.Area()));
        }
        widget.ForEachChild([&](const Widget& child) { Search(child, clip, opacity); });
    }

    List<VisibleText> texts;

private:
    void Add(std::string reading, Vec2 position) {
        if (!reading.empty()) {
            const Ref<Widget> topmost = Interface::WidgetAt(position);
            // A widget that the search has already passed, such as the text's own or one above it
            // in the tree, lies behind the text and does not cover it.
            texts.push_back({std::move(reading), position, topmost && !drawn.Contains(topmost.Get())});
        }
    }

    List<const Widget*> drawn;
};

}  // namespace

Interface::Interface() {
    Runtime::On(Phase::Input).Subscribe(this, &Interface::TakeInput);
    Runtime::On(Phase::Layout).Subscribe(this, &Interface::LayOut);
}

Interface::~Interface() {
    Input::Reset();
}

void Interface::Add(Canvas& canvas) {
    // Taking out the old entry first keeps a canvas listed once; it then goes behind those of
    // equal order.
    std::erase_if(canvases, [&](const Ref<Canvas>& listed) { return !listed || listed == &canvas; });
    canvases.insert(std::ranges::upper_bound(canvases, DrawingOrder(&canvas), {}, DrawingOrder), &canvas);
}

void Interface::TakeInput() {
    Input::BeginFrame();
    router.BeginFrame();
    for (const Touch& touch : Input::Touches()) {
        router.Route(touch);
    }
    if (Input::Wheel() != 0.0f) {
        router.RouteWheel(Input::Wheel(), Input::WheelPosition());
    }
}

void Interface::LayOut() {
    ForEachCanvas([](Canvas& canvas) {
        canvas.Place();
        canvas.RebuildLayout();
    });
}

Ref<Widget> Interface::WidgetAt(Vec2 position) {
    Ref<Widget> topmost;
    Current().ForEachCanvas([&](Canvas& canvas) { FindTopmost(canvas, position, topmost); });
    return topmost;
}

bool Interface::IsOver(const Touch& touch) {
    if (touch.finger >= Input::kPinchFinger) {
        return false;
    }
    // The tap may have hidden its widget by now, so a lift is answered from what the router noted
    // before it told any handler.
    return touch.phase == TouchPhase::Ended ? Current().router.WasLiftedFromWidget(touch.finger)
                                            : static_cast<bool>(WidgetAt(touch.position));
}

List<VisibleText> Interface::VisibleTexts() {
    TextFinder finder;
    Current().ForEachCanvas([&](const Canvas& canvas) {
        if (!canvas.IsInWorld()) {
            finder.Search(canvas, {{}, Screen::Size()}, 1.0f);
        }
    });
    return std::move(finder.texts);
}

}  // namespace tolvane::engine
