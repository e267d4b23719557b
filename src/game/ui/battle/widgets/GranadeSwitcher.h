#pragma once

#include "engine/widgets/Pointer.h"
#include "game/Game.h"

namespace tolvane {

/// The tray of the grenade buttons. The game runs in slow motion while a finger drags on the tray itself.
class GranadeSwitcher final : public Component, public DragHandler {
public:
    void OnDragBegin(const Pointer& pointer) override;
    void OnDragEnd(const Pointer& pointer) override;

private:
    void EaseTimeScale(float to);

    Tween timeScaleTween;
};

}  // namespace tolvane
