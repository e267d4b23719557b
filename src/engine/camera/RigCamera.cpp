#include "engine/camera/RigCamera.h"

#include "engine/models/Noise.h"
#include "engine/scene/Links.h"
#include "engine/scene/Runtime.h"

namespace tolvane::engine {
namespace {

constexpr float kGapLeft = 0.01f;     ///< After the damping time.
constexpr float kShakeRate = 50.0f;   ///< Bumps a second at a frequency gain of 1.
constexpr float kShakeReach = 0.22f;  ///< World units at an amplitude gain of 1.
constexpr int kNoisePeriod = 256;

const RegisterComponents<RigCamera> registered;

/// Those that are running, in the order they began to.
struct RunningCameras final : Object {
    List<Ref<RigCamera>> all;
};

float ShareClosed(float damping) {
    return damping <= 0.0f ? 1.0f : 1.0f - std::pow(kGapLeft, Clock::Delta() / damping);
}

}  // namespace

void RigCamera::Composer::Describe(Fields& fields) {
    fields.Required("distance", distance);
    fields.Optional("damping", damping);
    fields.Optional("offset", offset);
}

Ref<RigCamera> RigCamera::Live() {
    const List<Ref<RigCamera>>& all = Runtime::Use<RunningCameras>().all;
    return all.empty() ? nullptr : all.back();
}

void RigCamera::Describe(Fields& fields) {
    fields.Optional("follow", follow);
    fields.Optional("composer", composer);
    fields.Optional("slant", slant);
}

void RigCamera::OnEnable() {
    settled = false;
    Runtime::Use<RunningCameras>().all.emplace_back(this);
}

void RigCamera::OnDisable() {
    Runtime::Use<RunningCameras>().all.Remove(Ref(this));
}

Vec3 RigCamera::Advance() {
    if (composer && follow) {
        Compose();
    }
    return Shake();
}

void RigCamera::Compose() {
    const Ref<FramingGroup> group = follow->entity->Get<FramingGroup>();
    const std::optional<Vec3> target = group ? group->Center() : follow->Position();
    if (!target) {
        return;
    }
    const Quat rotation = transform->Rotation();
    const Vec3 wanted = *target + composer->offset - transform->Forward() * composer->distance;
    const Vec3 gap = rotation.Inverse() * (wanted - transform->Position());
    const Vec3 damping = settled ? composer->damping : kZero;
    const Vec3 step = Scale(gap, {ShareClosed(damping.x), ShareClosed(damping.y), ShareClosed(damping.z)});
    transform->SetPosition(transform->Position() + rotation * step);
    settled = true;
}

Vec3 RigCamera::Shake() {
    if (noise.amplitudeGain <= 0.0f) {
        return kZero;
    }
    noisePhase = Repeat(noisePhase + Clock::Delta() * noise.frequencyGain * kShakeRate, kNoisePeriod);
    const auto axis = [&](int seed) { return engine::Noise(Vec2{noisePhase, 0.0f}, seed, kNoisePeriod); };
    // The root keeps a far blast noticeable and a near one from throwing the soldier out of the picture.
    return transform->Rotation() * Vec3{axis(1), axis(2), 0.0f} *
           (kShakeReach * std::sqrt(noise.amplitudeGain));
}

}  // namespace tolvane::engine
