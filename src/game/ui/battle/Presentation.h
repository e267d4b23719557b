#pragma once

// What the battle's widgets and windows do alike.

#include "engine/widgets/controls/Control.h"
#include "game/Game.h"

namespace tolvane {

/// Shows it over all its siblings.
void ShowOnTop(Entity& window);
/// From now on a tap on the button only jumps to the end of the animation.
void SkipOnTap(const Component& owner, Button& button, Tween animation);
/// Swells and shrinks until it is killed.
Tween Pulse(const Component& owner, Transform& target);
/// The line that names the current battle.
std::string OperationTitle();

}  // namespace tolvane
