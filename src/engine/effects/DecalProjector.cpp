/*
 * Builds a Decal afresh for each Draw from its fields, the clock and the heading of its transform.
 */
#include "engine/effects/DecalProjector.h"

namespace tolvane::engine {
namespace {

/// However shallow it is made, a decal on a slope is not cut short.
constexpr float kLeastReach = 3.0f;

const RegisterComponents<DecalProjector> registered;

}  // namespace

void DecalProjector::Describe(Fields& fields) {
    fields.Optional("texture", texture);
    fields.Optional("color", color);
    fields.Optional("size", size);
    fields.Optional("pivot", pivot);
    fields.Optional("uvScale", uvScale);
    fields.Optional("uvUnit", uvUnit);
    fields.Check(uvUnit > 0.0f, "uvUnit is more than 0");
    fields.Optional("scroll", scroll);
    fields.Optional("fadeFactor", fadeFactor);
}

void DecalProjector::Draw(DrawList& list) {
    list.AddDecal(Projection());
}

Decal DecalProjector::Projection() const {
    const Vec3 right = transform->Right();
    // Pitching the entity about its own x leaves that axis where it is, so the heading is taken
    // from there.
    const float yaw = Degrees(std::atan2(-right.z, right.x));
    const auto travelled = static_cast<float>(std::fmod(Clock::Now() * scroll, 1.0));
    // The pivot's y becomes z on the ground and its z points down, so (0, 2, 0) lies 2 units along
    // the turned z axis.
    return {.center = transform->Position() + Quat::AngleAxis(yaw, kUp) * Vec3{pivot.x, -pivot.z, pivot.y},
            .yaw = yaw,
            .size = size.XY(),
            .reach = std::max(size.z / 2.0f, kLeastReach),
            .material = {.color = color.WithAlpha(color.a * Clamp01(fadeFactor)),
                         .glow = 1.0f,
                         .blend = Blend::alpha,
                         .texture = texture ? texture : &Texture::SoftSpot(),
                         .tiling = uvScale / uvUnit,
                         .offset = {-travelled, 0.0f}}};
}

}  // namespace tolvane::engine
