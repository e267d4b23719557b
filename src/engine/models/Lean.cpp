/*
 * Works out how far a figure is tipped for a view, from the camera's pitch and the body's own
 * uprightness.
 */
#include "engine/models/Lean.h"

#include "engine/scene/Links.h"

namespace tolvane::engine {

namespace {
const RegisterComponents<Lean> registered;

constexpr float kLeanBeginsAt = 0.4f;  ///< Sines of the camera's pitch.
constexpr float kFullLeanAt = 0.75f;
}  // namespace

void Lean::Describe(Fields& fields) {
    fields.Optional("degrees", degrees);
    fields.Optional("body", body);
}

Affine Lean::Tilt(const View& view) const {
    const float amount = InverseLerp(kLeanBeginsAt, kFullLeanAt, -view.Forward().y);
    const float upright = body ? Clamp01(body->Up().y) : 1.0f;
    const Vec3 feet = body ? body->Position().WithY(transform->Position().y) : transform->Position();
    // The feet are moved to the origin, turned and moved back, so they stay put. A sine of 0.575
    // gives half of `degrees`.
    return Affine::Of(feet, Quat::AngleAxis(degrees * amount * upright, view.Right())) *
           Affine{.origin = -feet};
}

}  // namespace tolvane::engine
