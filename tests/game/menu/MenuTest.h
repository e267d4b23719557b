/*
 * Gives the menu tests their ways to find parts, locate markers and feed in touches. The finders
 * dereference what they find, so the object must already exist; The() also finds hidden ones.
 */
#pragma once

#include "engine/models/Camera.h"
#include "game/ui/menu/map/Map_Point.h"
#include "tests/game/support/WindowTest.h"

namespace tolvane {

class MenuTest : public WindowTest {
protected:
    template <class T>
    static T& The() {
        return *World::Find<T>(Hidden::Include);
    }

    /// The nearest `T` named `part` under the entity named `whole`.
    template <class T>
    static T& PartOf(std::string_view whole, std::string_view part) {
        return *Find<Transform>(whole)->Find(part)->entity->Get<T>();
    }

    /// Markers count from 1.
    static Vec2 MarkerPixels(int number) {
        return Camera::Shown()->WorldToScreen(Find<Transform>(Concat("Marker", number))->Position()).XY();
    }

    void DragUp(float pixelsPerFrame, int frames) {
        // Starts half the distance before 640, so the drag is centred there: 20 frames of 40
        // pixels run from 240 to 1040. A negative step runs the other way.
        Vec2 finger{500.0f, 640.0f - pixelsPerFrame * static_cast<float>(frames) / 2};
        Input::PushTouchDown(0, finger);
        Step();
        for (int frame = 0; frame < frames; ++frame) {
            finger.y += pixelsPerFrame;
            Input::PushTouchMove(0, finger);
            Step();
        }
        Input::PushTouchUp(0, finger);
        Step();
    }

    /// Forgets whatever was not saved.
    void Restart() {
        Data().LoadPlayerData();
        EnterMenu();
    }
};

}  // namespace tolvane
