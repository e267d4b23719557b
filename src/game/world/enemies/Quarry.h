#pragma once

#include "game/Game.h"

namespace tolvane {

class NPC;

/// Where an enemy's target stands: the ally it has chosen, or the player when that is none or gone.
Vec3 QuarryPosition(Ref<NPC> ally);

/// Turns `body` about the vertical toward `point` by at most `maxDegrees`, and answers how far it turned,
/// clockwise.
float TurnToward(Transform& body, Vec3 point, float maxDegrees);

}  // namespace tolvane
