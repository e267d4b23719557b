/*
 * Divides a course into equal stretches and stands one thing at the middle of each, leaving out
 * those that are not free.
 */
#include "engine/models/Row.h"

namespace tolvane::engine {

namespace {
const RegisterComponents<Row> registered;

constexpr float kStepSlack = 0.01f;  ///< Keeps a rounding error from adding one more.
}  // namespace

void Row::Describe(Fields& fields) {
    Placer::Describe(fields);
    fields.Required("points", points);
    fields.Required("step", step);
    fields.Check(points.size() >= 2 && step > 0.0f, "a row needs two points and a step");
    fields.Optional("curved", curved);
    fields.Optional("yaw", yaw);
    fields.Optional("wander", wander);
    fields.Optional("jitter", jitter);
}

std::vector<Placer::Spot> Row::FindSpots(RandomStream& random) const {
    const Course course(points, 0.0f, curved);
    // A length of 10 with a step of 3 gives 3.33, so 4 things stand 2.5 apart, at 1.25, 3.75, 6.25
    // and 8.75. A course of no length gives none.
    const int count = CeilToInt(course.Length() / step - kStepSlack);
    std::vector<Spot> spots;
    for (int i = 0; i < count; ++i) {
        const auto [place, heading] =
            course.At(course.Length() * (static_cast<float>(i) + 0.5f) / static_cast<float>(count));
        const Vec3 point = OnGround(place + random.InsideUnitCircle() * wander);
        const float turn = yaw + random.Range(-jitter, jitter);
        // Tested after the draws, so a rejected place leaves a gap and the others stay put.
        if (IsFree(point)) {
            // A positive yaw swings x towards -z, hence the minus: a heading of (0, 1) turns by
            // -90 degrees.
            spots.push_back({point, turn - Degrees(std::atan2(heading.y, heading.x))});
        }
    }
    return spots;
}

}  // namespace tolvane::engine
