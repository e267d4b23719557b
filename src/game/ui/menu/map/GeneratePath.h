#pragma once

#include "engine/effects/LineRenderer.h"
#include "game/Game.h"

namespace tolvane {

class Map_Point;

/// The campaign's route: the line that joins the markers, and the traveller that is dragged along it. Path
/// time runs from 0 at the first marker to the number of markers at the last.
class GeneratePath final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Builds the route anew, for the player's progress.
    void Activate();
    /// Puts the traveller at a path time.
    void Move(float t);
    Task Move(float t, int delayMS);
    /// Stops the traveller until the next Activate.
    void ClearBase() { tw.Kill(); }
    // The route stays as it is while the base is open.
    void ActivateBase() {}
    void HideBase() {}

    List<Ref<Map_Point>> points;  ///< In campaign order.
    Ref<Transform> plTransform;   ///< The traveller.
    Ref<LineRenderer> lR;

private:
    void ColorLine(int currentLevel);
    /// Lays the line on the land, and under it inside the markers.
    void DrawPath(List<Vec3> line);

    Color activeColor;
    Color endColor;
    Color finishedColor;
    Tween tw;
};

}  // namespace tolvane
