#include "engine/navigation/Route.h"

#include "engine/navigation/detour/TiledMesh.h"

namespace tolvane::engine {
namespace {

constexpr std::size_t kUsualCorners = 16;
constexpr float kAtCorner = 0.02f;
/// Within this of a corner, a walker heads for the one after as soon as it comes into sight.
constexpr float kNearCorner = 1.0f;

}  // namespace

bool Route::Plan(const TiledMesh& mesh, const MeshPoint& from, const MeshPoint& to) {
    corners.reserve(kUsualCorners);
    next = 1;
    return mesh.FindPath(from, to, corners);
}

void Route::Clear() {
    corners.clear();
}

float Route::LengthFrom(Vec3 position) const {
    float length = 0.0f;
    for (std::size_t index = next; index < corners.size(); ++index) {
        length += (corners[index] - position).Flat().Length();
        position = corners[index];
    }
    return length;
}

void Route::Advance(const TiledMesh& mesh, const MeshPoint& place) {
    for (; next + 1 < corners.size(); ++next) {
        const float distance = (corners[next] - place.position).Flat().Length();
        if (distance > kAtCorner && (distance > kNearCorner || !mesh.IsClear(place, corners[next + 1]))) {
            return;
        }
    }
}

}  // namespace tolvane::engine
