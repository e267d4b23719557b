#pragma once

#include "engine/widgets/Canvas.h"
#include "engine/widgets/TouchRouter.h"

namespace tolvane::engine {

/// A text that a player could read right now.
struct VisibleText {
    std::string text;  ///< Without its tags and sprites, and with a space for each line break.
    Vec2 position;     ///< The middle of what shows of it, in pixels.
    bool covered;      ///< Another widget lies over it and would take a tap at `position`.
};

/// The system behind all canvases. Each frame it takes in the input and hands it to the widgets, and brings
/// their layout up to date. It needs no picture.
class Interface final : public Object {
public:
    Interface();
    ~Interface() override;
    static Interface& Current() { return Runtime::Use<Interface>(); }

    /// The topmost widget that takes a touch at these pixels, or none.
    static Ref<Widget> WidgetAt(Vec2 position);
    /// Still true in the frame in which a tap has closed the window it was on.
    static bool IsOver(const Touch& touch);
    /// Those of the screen canvases, in drawing order.
    static List<VisibleText> VisibleTexts();

    /// Lists a canvas, or moves it to the place its order now gives it.
    void Add(Canvas& canvas);

    /// Visits the root canvases that are shown, in drawing order.
    template <class Visit>
    void ForEachCanvas(Visit&& visit) const {
        for (const Ref<Canvas>& canvas : canvases) {
            if (canvas && canvas->IsRunning() && canvas->IsRoot()) {
                visit(*canvas);
            }
        }
    }

private:
    void TakeInput();
    void LayOut();

    List<Ref<Canvas>> canvases;
    TouchRouter router;
};

}  // namespace tolvane::engine
