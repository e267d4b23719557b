#pragma once

#include "engine/models/Camera.h"
#include "engine/widgets/Widgets.h"
#include "game/Game.h"

namespace tolvane {

class MapSelector;

/// Shows a new player how to start the first battle: a spotlight and a finger on its marker, then on Play.
class TutorialStart final : public Component {
public:
    /// The preference that is 1 once the tutorial has been seen.
    static constexpr std::string_view kDoneKey = "TutStart";

    static inline Ref<TutorialStart> init;

    void Describe(Fields& fields) override;

    /// Points at something in the world.
    void ActivateMask(Ref<Transform> t);
    /// Points at a widget, which ends the tutorial.
    Task ActivateBtn(Ref<Widget> rt, Vec2 size);
    Task Tutorial();

    Ref<Widget> fingerTr;

private:
    void OnCreate() override;

    void Pulse();

    Ref<Widget> rTMsk;  ///< The spotlight.
    Ref<MapSelector> mS;
    Ref<Camera> cam;
    Ref<Canvas> cn;  ///< The menu's.
    Tween fTw;       ///< The finger's pulse.
    Tween pointing;  ///< The finger's way to the marker.
};

}  // namespace tolvane
