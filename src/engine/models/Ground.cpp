/*
 * Turns strips of path, river and rise into two grids of heights, one to stand on and one to be
 * seen. They are made when something first asks: the strips are moved to the entity's place, each
 * corner gets its dry height, and the rivers are cut into that. The result is kept and not made
 * again, so the fields and the position must be final before the first question.
 */
#include "engine/models/Ground.h"

#include "engine/models/Noise.h"

namespace tolvane::engine {

namespace {

const RegisterComponents<Ground> registered;
const RegisterAssets<GroundLook> registeredLooks;

constexpr float kWaterLevel = -0.5f;
constexpr float kBedLevel = -1.1f;
// Counted on both sides of a river's edge: the land comes down to the water over this width, and
// the bed sinks over the same width.
constexpr float kBankWidth = 1.4f;
constexpr float kBumpWidth = 6.0f;
constexpr float kSmoothBesidePaths = 4.0f;
constexpr float kRaggedWidth = 3.5f;  ///< Of the bays and spurs in the side of a rise.
constexpr float kRaggedness = 0.25f;  ///< Their depth, as a part of the side's width.

}  // namespace

void GroundLook::Describe(Fields& fields) {
    fields.Optional("field", field);
    fields.Optional("path", path);
    fields.Optional("cliff", cliff);
    fields.Optional("bank", bank);
    fields.Optional("water", water);
    fields.Optional("paved", paved);
    fields.Optional("flow", flow);
}

void Strip::Describe(Fields& fields) {
    fields.Required("points", points);
    fields.Check(!points.empty(), "it needs a point");
    fields.Required("width", width);
    fields.Optional("curved", curved);
}

Course Strip::ToCourse(Vec2 shift) const {
    std::vector<Vec2> moved = points;
    for (Vec2& point : moved) {
        point += shift;
    }
    return {moved, width, curved};
}

void Ground::Rise::Describe(Fields& fields) {
    Strip::Describe(fields);
    fields.Required("height", height);
    fields.Optional("slope", slope);
    fields.Check(slope > 0.0f, "a slope has a width");
}

void Ground::Describe(Fields& fields) {
    fields.Required("from", from);
    fields.Required("to", to);
    fields.Optional("cell", cell);
    // This also gives the grids at least one cell, so two corners each way, which
    // HeightGrid::CellAt counts on.
    fields.Check(from.x < to.x && from.y < to.y && cell > 0.0f,
                 "`from` is the corner with the least x and z");
    fields.Optional("roughness", roughness);
    fields.Optional("seed", seed);
    fields.Optional("look", look);
    fields.Optional("paths", paths);
    fields.Optional("rivers", rivers);
    fields.Optional("rises", rises);
}

Ref<Ground> Ground::At(Vec3 point) {
    // Where grounds overlap, the one made first is returned. Asking for its heights shapes a
    // ground that has not been shaped yet.
    for (Ground* ground : all) {
        if (ground->entity->IsActive() && ground->Heights().Covers(XZ(point))) {
            return ground;
        }
    }
    return nullptr;
}

const GroundLook& Ground::Look() const {
    static const GroundLook meadow;
    return look ? *look : meadow;
}

const Ground::Land& Ground::Shaped() const {
    if (!land) {
        Land& shaped = land.emplace();
        const auto place = [&](const Strip& strip) { return strip.ToCourse(XZ(transform->Position())); };
        std::ranges::transform(paths, std::back_inserter(shaped.paths), place);
        std::ranges::transform(rivers, std::back_inserter(shaped.rivers), place);
        std::ranges::transform(rises, std::back_inserter(shaped.rises), place);
        ShapeGrids(shaped);
    }
    return *land;
}

void Ground::ShapeGrids(Land& shaped) const {
    const Vec3 origin = transform->Position();
    const Vec2 cells = (to - from) / cell;
    HeightGrid& grid = shaped.heights;
    // The surface copies this frame while it has no heights, so that the loop can fill both row by
    // row. Rounding up may carry the grid past `to`: 10 units in cells of 3 make 4 cells, so 5
    // corners, and reach 12.
    grid = {from + XZ(origin), cell, CeilToInt(cells.x) + 1, CeilToInt(cells.y) + 1};
    shaped.surface = grid;
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            const Vec2 point = grid.origin + Vec2{static_cast<float>(column), static_cast<float>(row)} * cell;
            const float shore = DistanceToCourses(shaped.rivers, point, kBankWidth);
            // `shore` is negative in a river. At 0.7 inside the edge, `seen` is the water's -0.5
            // and the bed is halfway from there to -1.1, at -0.8. Outside the river both grids
            // agree.
            const float seen =
                Lerp(kWaterLevel, DryHeight(shaped, point), SmoothStep(0.0f, kBankWidth, shore));
            shaped.surface.heights.push_back(origin.y + seen);
            grid.heights.push_back(origin.y + Lerp(seen, kBedLevel, SmoothStep(0.0f, -kBankWidth, shore)));
        }
    }
}

float Ground::DryHeight(const Land& shaped, Vec2 point) const {
    float height = 0.0f;
    if (roughness > 0.0f) {
        // Bumps vanish on a path and grow to their full height 4 units away from it.
        const float fromPath = DistanceToCourses(shaped.paths, point, kSmoothBesidePaths);
        height = roughness * Noise(point / kBumpWidth, seed) * SmoothStep(0.0f, kSmoothBesidePaths, fromPath);
    }
    const float ragged = kRaggedness * (Noise(point / kRaggedWidth, seed + 1) + 1.0f);
    // Rises add up where they overlap. With noise of 0, `ragged` is 0.25, so a side has run out at
    // 0.75 of its slope.
    for (std::size_t i = 0; i < rises.size(); ++i) {
        const float outside = shaped.rises[i].DistanceWithin(point, rises[i].slope) / rises[i].slope;
        height += rises[i].height * SmoothStep(1.0f - ragged, 0.0f, outside);
    }
    return height;
}

}  // namespace tolvane::engine
