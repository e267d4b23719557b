/*
 * Turns a goal into a path over the navigation mesh that starts where the fighter stands when the
 * Route is made, and reads the way to walk and the length off its corners.
 */
#include "apps/driver/bot/Route.h"

#include "engine/navigation/NavMesh.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/player/Player.h"

namespace tolvane {
namespace {

constexpr float kAtEnd = 0.35f;
constexpr float kAtCorner = 0.02f;  ///< Cutting one would leave him pushing against its wall.
constexpr float kSteepestStep = 1.5f;
constexpr float kOffTheMesh = 0.2f;

}  // namespace

Vec3 FighterPosition() {
    return GameLogic::init->player->transform->Position();
}

float DistanceFromFighter(Vec3 point) {
    return (point - FighterPosition()).Flat().Length();
}

bool IsWalkable(Vec3 point) {
    const std::optional<Vec3> footing = NavMesh::Sample(point, kSteepestStep);
    return footing && (*footing - point).Flat().Length() < kOffTheMesh;
}

Route::Route(Vec3 goal) : goal(goal) {
    const Vec3 start = FighterPosition();
    if (!NavMesh::CalculatePath(start, goal, NavMesh::kAllAreas, corners, NavMesh::IfBlocked::GetNear)) {
        // The lone corner keeps End() valid. Length() and Heading() are then zero and Shortfall()
        // is the whole distance, so a zero length does not mean that he is there.
        corners = {start};
    }
}

Vec3 Route::Heading() const {
    const auto isAhead = [](Vec3 corner) { return DistanceFromFighter(corner) > kAtCorner; };
    // A fresh path begins under his feet, so its first corner is passed over.
    const auto next = std::ranges::find_if(corners, isAhead);
    const bool arrived = next == corners.end() || Length() < kAtEnd;
    return arrived ? kZero : (*next - FighterPosition()).Flat().Normalized();
}

float Route::Length() const {
    float length = 0.0f;
    for (int index = 1; index < corners.Count(); ++index) {
        length += Distance(corners[index - 1], corners[index]);
    }
    return length;
}

}  // namespace tolvane
