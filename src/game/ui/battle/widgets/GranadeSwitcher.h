#pragma once

#include "engine/widgets/Widgets.h"
#include "game/Game.h"

namespace tolvane {

/// The tray of the grenade buttons. The game runs in slow motion while a finger drags on the tray itself.
class GranadeSwitcher final : public Component, public DragHandler {
public:
    void Describe(Fields& fields) override;

    void OnDragBegin(const Pointer& pointer) override;
    void OnDragEnd(const Pointer& pointer) override;

private:
    void EaseTimeScale(float to);

    Ref<Layout> layout;  ///< Lines the buttons up.
    Tween timeScaleTween;
};

}  // namespace tolvane
