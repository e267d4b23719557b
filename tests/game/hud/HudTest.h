#pragma once

#include "engine/scene/Scenes.h"
#include "game/ui/battle/GUI.h"
#include "tests/game/support/BattleTest.h"

namespace tolvane {

/// A battle whose interface is worked by touches, and read as a player would read it.
class HudTest : public BattleTest {
protected:
    static GUI& Gui() { return *GUI::inst; }

    /// The interface's entity of this name, shown or not; none if there is none.
    template <class T = Entity>
    static Ref<T> Part(std::string_view name) {
        const Transform* found = Gui().transform->Find(name);
        return found ? found->entity->Get<T>() : nullptr;
    }

    static Vec2 CenterOf(std::string_view name) {
        const Ref<Widget> widget = Part<Widget>(name);
        return widget->OnScreen(widget->Area()).Center();
    }

    static List<std::string> Texts() {
        List<std::string> texts;
        for (const VisibleText& seen : Interface::VisibleTexts()) {
            texts.push_back(seen.text);
        }
        return texts;
    }

    static bool Shows(std::string_view text) { return Texts().Contains(text); }

    void Press(Vec2 position) {
        Input::PushTouchDown(0, position);
        Step();
    }

    void Slide(Vec2 position) {
        Input::PushTouchMove(0, position);
        Step();
    }

    void Lift(Vec2 position) {
        Input::PushTouchUp(0, position);
        Step(2);
    }

    void Tap(Vec2 position) {
        Press(position);
        Lift(position);
    }

    void Tap(std::string_view name) { Tap(CenterOf(name)); }
    /// Where no window has a button.
    void TapAside() { Tap(Vec2{10.0f, 640.0f}); }

    void StartLevel(std::string_view scene) {
        Scenes::LoadNow(scene);
        Run(0.2s);
    }

    static void Kill() { Movement().GetHit(1e6f, DamageSource::runOver); }
};

}  // namespace tolvane
