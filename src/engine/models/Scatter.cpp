/*
 * Throws random points into a rectangle and keeps those that pass the clump, ground and spacing
 * tests, until enough stand or the tries run out. The yaw is drawn only for a point that is kept,
 * so changing a test can also shift the points that follow.
 */
#include "engine/models/Scatter.h"

#include "engine/models/Noise.h"

namespace tolvane::engine {

namespace {

const RegisterComponents<Scatter> registered;

constexpr int kTriesEach = 30;
constexpr float kClumpWidth = 4.0f;
constexpr float kLeastUpward = 0.8f;  ///< Of the ground's normal; steeper is cliff.

}  // namespace

Scatter::Scatter() {
    clear = 0.5f;
    scale = {0.85f, 1.2f};
}

void Scatter::Describe(Fields& fields) {
    Placer::Describe(fields);
    fields.Required("from", from);
    fields.Required("to", to);
    fields.Required("count", count);
    fields.Optional("spacing", spacing);
    fields.Optional("clumping", clumping);
    fields.Optional("shore", shore);
    fields.Optional("verge", verge);
}

std::vector<Placer::Spot> Scatter::FindSpots(RandomStream& random) const {
    std::vector<Spot> spots;
    const int clumpSeed = random.Range(0, std::numeric_limits<std::int16_t>::max());
    // At most 30 tries for each thing wanted: a count of 10 ends after 300 even when nothing fits.
    for (int tries = 0; tries / kTriesEach < count && std::ssize(spots) < count; ++tries) {
        const Vec3 point = OnGround({random.Range(from.x, to.x), random.Range(from.y, to.y)});
        const auto crowds = [&](const Spot& other) {
            return Distance(XZ(other.position), XZ(point)) < spacing;
        };
        // A `clumping` of 0.75 keeps only points where the noise reaches 0.5.
        const bool inClump = Noise(XZ(point) / kClumpWidth, clumpSeed) >= 2 * clumping - 1;
        if (inClump && Suits(point) && (spacing <= 0.0f || std::ranges::none_of(spots, crowds))) {
            spots.push_back({point, random.Range(0.0f, 360.0f)});
        }
    }
    return spots;
}

bool Scatter::Suits(Vec3 point) const {
    if (const Ref<Ground> ground = Ground::At(point)) {
        const auto [column, row] = ground->Surface().CellAt(XZ(point));
        // An upward part of 0.8 is a slope of about 37 degrees. A `shore` of 2 with a `clear` of
        // 0.5 leaves a band from 0.5 to 2 from the water, as IsFree() sets the inner limit.
        if (ground->Surface().Normal(column, row).y < kLeastUpward ||
            (shore && ground->DistanceToWater(point, *shore) >= *shore) ||
            (verge && ground->DistanceToPath(point, *verge) >= *verge)) {
            return false;
        }
    }
    return IsFree(point);
}

}  // namespace tolvane::engine
