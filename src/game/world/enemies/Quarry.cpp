/*
 * Finds where a target stands and turns a body toward a point, leaving differences in height out
 * of the angle.
 */
#include "game/world/enemies/Quarry.h"

#include "game/core/battle/GameLogic.h"
#include "game/core/player/Player.h"
#include "game/world/allies/NPC.h"

namespace tolvane {

Vec3 QuarryPosition(Ref<NPC> ally) {
    return (ally ? ally->transform : GameLogic::init->player->transform)->Position();
}

float TurnToward(Transform& body, Vec3 point, float maxDegrees) {
    const float wanted = SignedAngle(body.Forward().Flat(), (point - body.Position()).Flat(), kUp);
    // If -90 is wanted and the limit is 3, he turns -3; if 2 is wanted, he turns 2 and does not
    // overshoot.
    const float turn = MoveTowards(0.0f, wanted, maxDegrees);
    body.SetRotation((Quat::AngleAxis(turn, kUp) * body.Rotation()).Normalized());
    return turn;
}

}  // namespace tolvane
