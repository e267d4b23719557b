/*
 * Opens the menu and works it by touches at screen positions. EnterMenu comes first, and a tap by
 * name finds the widget, takes its centre and sends a touch there.
 */
#pragma once

#include "engine/scene/Scenes.h"
#include "engine/widgets/Widgets.h"
#include "game/ui/menu/map/TutorialStart.h"
#include "tests/game/support/GameTest.h"

namespace tolvane {

/// The menu, past its tutorial, with one of its windows worked by touches.
class WindowTest : public GameTest {
protected:
    void EnterMenu() {
        // Stored before the scene loads, so that the menu finds the tutorial already done.
        Platform::Prefs().SetInt(TutorialStart::kDoneKey, 1);
        Scenes::LoadNow("Menu");
        Run(3s);
    }

    void OpenTab(std::string_view tab) {
        Tap(tab);
        Run(1.3s);
    }

    static Vec2 CenterOf(const Widget& widget) { return widget.OnScreen(widget.Area()).Center(); }

    void Tap(Vec2 position) {
        Input::PushTouchDown(0, position);
        // A frame between down and up lets the interface see the press before the release.
        Step();
        Input::PushTouchUp(0, position);
        Run(0.2s);
    }

    void Tap(std::string_view name) { Tap(CenterOf(*Find<Widget>(name))); }

    static bool Shows(std::string_view text) {
        const List<VisibleText> texts = Interface::VisibleTexts();
        return std::ranges::find(texts, text, &VisibleText::text) != texts.end();
    }
};

}  // namespace tolvane
