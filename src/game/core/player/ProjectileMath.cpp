#include "game/core/player/ProjectileMath.h"

namespace tolvane {

Vec3 ProjectileMath::calcBallisticVelocityVector(Ref<Transform> source, Vec3 target, float angle) {
    const Vec3 offset = target - source->Position();
    const float distance = offset.Flat().Length();
    const float elevation = Radians(angle);
    const float slope = std::tan(elevation);

    // A target that is near and far below would need a range of less than nothing.
    const float corrected = distance + offset.y / slope;
    const float range = corrected >= 0.0f ? corrected : distance;
    const float speed = std::sqrt(range * kGravity.Length() / std::sin(2.0f * elevation));
    return offset.WithY(distance * slope).Normalized() * speed;
}

}  // namespace tolvane
