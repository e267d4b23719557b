/*
 * Puts the entity at the live RigCamera's pose, with that camera's shake added to the position.
 * When another camera becomes live, SwitchTo keeps the pose of that moment and starts a countdown,
 * and Advance mixes from the kept pose until it runs out.
 */
#include "engine/camera/CameraRig.h"

#include "engine/scene/Entity.h"

namespace tolvane::engine {
namespace {
const RegisterComponents<CameraRig> registered;
}

void CameraRig::Describe(Fields& fields) {
    fields.Optional("blendTime", blendTime);
}

Ref<Camera> CameraRig::Output() const {
    return entity->Get<Camera>();
}

void CameraRig::Advance() {
    const Ref<RigCamera> live = RigCamera::Live();
    if (!live) {
        return;
    }
    if (live != shown) {
        SwitchTo(live);
    }
    const Vec3 shake = live->Advance();
    Vec3 position = live->transform->Position() + shake;
    Quat rotation = live->transform->Rotation();
    blendLeft = std::max(blendLeft - Clock::RealDelta(), 0.0f);
    // A blendTime of 0 never gets in here, so the division is by more than 0.
    if (IsBlending()) {
        const float share = Eased(Ease::InOutSine, 1.0f - blendLeft / blendTime);
        position = Lerp(blendPosition, position, share);
        rotation = Slerp(blendRotation, rotation, share);
    }
    transform->SetPose(position, rotation);
}

void CameraRig::SwitchTo(Ref<RigCamera> next) {
    // The first camera is cut to, as there is none to glide from.
    blendLeft = shown ? blendTime : 0.0f;
    blendPosition = transform->Position();
    blendRotation = transform->Rotation();
    shown = next;
    if (const Ref<Camera> output = Output()) {
        output->slant = next->slant;
    }
}

}  // namespace tolvane::engine
