#include "engine/models/Lean.h"

namespace tolvane::engine {

namespace {
const RegisterComponents<Lean> registered;

constexpr float kLeanBeginsAt = 0.4f;  ///< Sines of the camera's pitch.
constexpr float kFullLeanAt = 0.75f;
}  // namespace

Affine Lean::Tilt(const View& view) const {
    const float amount = InverseLerp(kLeanBeginsAt, kFullLeanAt, -view.Forward().y);
    const Vec3 feet = transform->Position();
    return Affine::Of(feet, Quat::AngleAxis(degrees * amount, view.Right())) * Affine{.origin = -feet};
}

}  // namespace tolvane::engine
