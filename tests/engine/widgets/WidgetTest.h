#pragma once

#include "engine/scene/Scenes.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Widgets.h"
#include "tests/support/SceneTest.h"

namespace tolvane::engine {

/// A screen of 720 by 1280 pixels that is worked by touches.
class WidgetTest : public SceneTest {
protected:
    /// The children, a YAML list, on a canvas whose units are pixels.
    void Show(const std::string& children) {
        Build("name: Canvas\ncomponents: { Canvas: { width: 720 } }\nchildren:\n" + children);
        Step();
    }

    static Rect PixelsOf(std::string_view name) {
        const Ref<Widget> widget = Find<Widget>(name);
        return widget->OnScreen(widget->Area());
    }

    void Tap(Vec2 position) { Drag(position, position, 0); }
    void Tap(std::string_view name) { Tap(PixelsOf(name).Center()); }

    void Drag(Vec2 from, Vec2 to, int frames = 10) {
        Input::PushTouchDown(0, from);
        Step();
        for (int frame = 1; frame <= frames; ++frame) {
            Input::PushTouchMove(0, Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
            Step();
        }
        Input::PushTouchUp(0, to);
        Step();
    }

    /// Notes the name of each of these buttons in `clicks` when it is clicked.
    void Listen(std::initializer_list<std::string> names) {
        for (const std::string& name : names) {
            Find<Button>(name)->e_click.Subscribe(&listener, [this, name] { clicks.push_back(name); });
        }
    }

    Object listener;
    std::vector<std::string> clicks;
};

MATCHER_P4(Spans, left, bottom, right, top, "") {
    *result_listener << "from " << arg.min.x << ", " << arg.min.y << " to " << arg.max.x << ", " << arg.max.y;
    return Distance(arg.min, Vec2(left, bottom)) < 0.01f && Distance(arg.max, Vec2(right, top)) < 0.01f;
}

}  // namespace tolvane::engine
