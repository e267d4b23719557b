#pragma once

#include "engine/widgets/Theme.h"
#include "engine/widgets/Widget.h"

namespace tolvane::engine {

/// The root of a tree of widgets.
///
/// On the screen it is always `width` units across, however many pixels that is. Inside another canvas it
/// fills its parent and only changes the units, so one window can serve canvases of different widths. With
/// `world` it stands in the scene where its transform puts it, is drawn over the scene and under all screen
/// canvases, and takes no touches.
class Canvas final : public Widget {
public:
    void Describe(Fields& fields) override;

    float ReferenceWidth() const { return referenceWidth; }
    /// Shows more or fewer units across, so that everything on it shrinks or grows.
    void SetReferenceWidth(float units);
    /// Its units in one unit of the theme.
    float ThemeScale() const { return inWorld ? 1.0f : designWidth / Theme::kWidth; }
    bool IsInWorld() const { return inWorld; }
    bool IsRoot() const { return inWorld || !Parent(); }
    void Place() override;

    int Order() const { return order; }
    /// Higher is on top; of equals, the one that came or moved there later.
    void SetOrder(int value);

    bool takesTouches = true;  ///< Its raycaster.
    bool billboard = true;     ///< In the world it faces the camera, whatever its rotation.

private:
    void OnLoad() override;

    int order = 0;
    float designWidth = Theme::kWidth;
    float referenceWidth = Theme::kWidth;
    bool inWorld = false;
};

}  // namespace tolvane::engine
