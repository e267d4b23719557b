/*
 * Treats a height grid as solid ground and tests points, volumes and moving balls against it.
 * Below is the base of the rest: it measures the signed distance from a point to the plane of the
 * grid triangle at its column and row, and Overlaps and Cast compare that distance with a radius.
 * Cast clips the ray to the bounds, probes along what is left, and narrows down the first crossing
 * it finds.
 */
#include "engine/physics/Terrain.h"

namespace tolvane::engine {
namespace {

constexpr int kProbesPerCell = 4;
constexpr int kRefinements = 12;
/// Keeps level ground, whose bounds have no height, inside the stretch of a ray that is searched.
constexpr float kBoundsSlack = 0.05f;

/// The distances between which the ray is inside the bounds; the first is the greater when it never is.
std::pair<float, float> Clip(const Ray& ray, const Bounds& bounds, float maxDistance) {
    float enters = 0.0f;
    float leaves = maxDistance;
    for (const auto axis : {&Vec3::x, &Vec3::y, &Vec3::z}) {
        const float toMin = bounds.min.*axis - ray.origin.*axis;
        const float toMax = bounds.max.*axis - ray.origin.*axis;
        const float pace = ray.direction.*axis;
        if (pace != 0.0f) {
            enters = std::max(enters, std::min(toMin / pace, toMax / pace));
            leaves = std::min(leaves, std::max(toMin / pace, toMax / pace));
        } else if (toMin > 0.0f || toMax < 0.0f) {
            // The ray runs parallel to these two faces and outside them. A start greater than the
            // end is what Cast takes for a miss.
            return {kInfinity, 0.0f};
        }
    }
    return {enters, leaves};
}

}  // namespace

Terrain::Terrain(const HeightGrid& grid) : grid(&grid) {
    const auto [lowest, highest] = std::ranges::minmax(grid.heights);
    bounds = {grid.Point(0, 0).WithY(lowest), grid.Point(grid.columns - 1, grid.rows - 1).WithY(highest)};
}

std::optional<SurfaceHit> Terrain::Below(Vec3 point) const {
    if (!grid->Covers(XZ(point))) {
        return std::nullopt;
    }
    const auto [column, row] = grid->CellAt(XZ(point));
    const Vec3 first = grid->Point(column, row);
    const Vec3 diagonal = grid->Point(column + 1, row + 1) - first;
    // A cell is split along its diagonal. In a cell of size 1, an offset of (0.7, 0.2) picks the
    // triangle with the column + 1 corner. The two cross products take the diagonal in opposite
    // places so that both normals point up.
    const Vec3 normal = point.x - first.x > point.z - first.z
                            ? Cross(diagonal, grid->Point(column + 1, row) - first).Normalized()
                            : Cross(grid->Point(column, row + 1) - first, diagonal).Normalized();
    const float distance = Dot(point - first, normal);
    return SurfaceHit{distance, point - normal * distance, normal};
}

bool Terrain::Overlaps(const Volume& volume) const {
    for (int corner = 0; corner < Volume::kCornerCount; ++corner) {
        const std::optional<SurfaceHit> below = Below(volume.Corner(corner));
        if (below && below->distance <= volume.radius) {
            return true;
        }
    }
    return false;
}

std::optional<SurfaceHit> Terrain::Cast(const Ray& ray, float ballRadius, float maxDistance) const {
    const auto isInside = [&](float distance) {
        const std::optional<SurfaceHit> below = Below(ray.At(distance));
        return below && below->distance < ballRadius;
    };
    const Vec3 slack = kUp * (2 * ballRadius + kBoundsSlack);
    const auto [enters, leaves] = Clip(ray, {bounds.min - slack, bounds.max + slack}, maxDistance);
    if (enters > leaves || isInside(enters)) {
        return std::nullopt;
    }

    // Crossing 3 cells gives 12 probes and 13 passes, the last exactly at leaves. A vertical ray
    // gives 0 probes and still tests leaves.
    const int probes =
        CeilToInt((leaves - enters) * ray.direction.Flat().Length() / grid->cell * kProbesPerCell);
    float outside = enters;
    for (int probe = 0; probe <= probes; ++probe) {
        float inside = Lerp(enters, leaves, static_cast<float>(probe + 1) / static_cast<float>(probes + 1));
        if (!isInside(inside)) {
            outside = inside;
            continue;
        }
        // Twelve halvings shrink the interval 4096 times, with outside and inside staying on their
        // own sides of the surface.
        for (int refinement = 0; refinement < kRefinements; ++refinement) {
            const float middle = (outside + inside) / 2;
            (isInside(middle) ? inside : outside) = middle;
        }
        // Only distances that passed isInside end up in inside, so Below has a value here. Its
        // distance is measured to the slope and gives way to the travel along the ray.
        SurfaceHit hit = Below(ray.At(inside)).value();
        hit.distance = inside;
        return hit;
    }
    return std::nullopt;
}

}  // namespace tolvane::engine
