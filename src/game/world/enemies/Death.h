#pragma once

#include "game/Game.h"

// What all who fall to a blast have in common. See also Weapon::Drop and Doll_Controller::Collapse.
namespace tolvane {

class HpBar;

/// Away from the blast and upward, as long as the blast is far. A `range` below 1 lifts more steeply.
Vec3 BlastDirection(Vec3 position, Vec3 fromPos, float range);

/// The impulse that throws a ragdoll. A blast at its very feet throws it straight up.
Vec3 DeathPush(Vec3 position, Vec3 fromPos, float range);

/// The animator's "Die" for a fall without a ragdoll, from 1 to 4 by the side and distance of the blast.
int DeathPose(const Transform& body, Vec3 fromPos);

/// On the far side of the plane across its forward axis.
bool IsBehind(const Transform& body, Vec3 point);

/// Hides a dead owner's bar, and takes it off the battle interface's list.
void RetireBar(HpBar& bar);

}  // namespace tolvane
