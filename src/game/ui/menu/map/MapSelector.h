#pragma once

#include "engine/input/Input.h"
#include "engine/models/Camera.h"
#include "game/ui/menu/Window.h"

namespace tolvane {

class GeneratePath;
class MapUI;
class Map_Point;

/// The window of the campaign map: a drag travels along the route, and a tap on a marker opens its card.
class MapSelector final : public Window {
public:
    void Describe(Fields& fields) override;

    void Activate(Done res, bool value) override;
    Ref<Widget> GetPlayBtn() const;

    Ref<Map_Point> selectedPoint;
    float pathProgress = 1.0f;  ///< The traveller's path time.
    float maxSpeed = 50.0f;     ///< The most pixels of a drag that count in one frame.

private:
    void OnStart() override;
    void Update() override;

    void ShowProgress();
    void Drag(float pixelsUp);
    void Tap(Vec2 position);
    void Deselect();

    Ref<GeneratePath> generatePath;
    Ref<Widget> rankTr;  ///< The side panel with the rating rewards.
    Ref<MapUI> mapUI;
    Ref<Camera> cam;
    Tween rankSlide;
    bool active = false;
    bool move = false;  ///< The current touch has dragged.
};

}  // namespace tolvane
