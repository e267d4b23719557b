/*
 * Turns a route over the navigation mesh into the points of the guide line. CreatePath moves both
 * ends onto the mesh, asks for the route, lifts its corners by offsetLine and shows the line,
 * which stays visible until HidePath.
 */
#include "game/core/battle/PathCreator.h"

#include "engine/navigation/NavMesh.h"

namespace tolvane {
namespace {

const RegisterComponents<PathCreator> registered;

constexpr float kProbeHeight = 0.2f;
constexpr float kProbeReach = 2.0f;

Vec3 Footing(const Transform& object) {
    // Looks from slightly above the object, within 2 units. Where no mesh is that near, the
    // object's own position stands in.
    return NavMesh::Sample(object.Position() + kUp * kProbeHeight, kProbeReach).value_or(object.Position());
}

}  // namespace

void PathCreator::Describe(Fields& fields) {
    fields.Required("stepsLine", stepsLine);
    fields.Optional("offsetLine", offsetLine);
    fields.Optional("mask", mask);
}

void PathCreator::CreatePath(Ref<Transform> from, Ref<Transform> to) {
    // A goal may lie behind what still bars the way; the line then leads up to the barrier.
    if (!NavMesh::CalculatePath(Footing(*from), Footing(*to), NavMesh::kAllAreas, path,
                                NavMesh::IfBlocked::GetNear)) {
        return;
    }
    for (Vec3& corner : path) {
        corner.y += offsetLine;
    }
    CreatePath(path);
}

void PathCreator::CreatePath(std::span<const Vec3> points) {
    stepsLine->SetEnabled(true);
    stepsLine->SetPoints(points);
}

void PathCreator::HidePath() {
    if (stepsLine) {
        stepsLine->SetEnabled(false);
    }
}

}  // namespace tolvane
