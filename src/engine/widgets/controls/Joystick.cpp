#include "engine/widgets/controls/Joystick.h"

#include "engine/input/Input.h"

namespace tolvane::engine {

namespace {

const RegisterComponents<Joystick> registered;

/// The knob's reach as a share of the pad's width, and the share of that within which the stick is at rest.
constexpr float kReach = 0.4f;
constexpr float kDeadZone = 0.1f;

}  // namespace

void Joystick::Describe(Fields& fields) {
    fields.Required("pad", pad);
    fields.Required("knob", knob);
}

Vec2 Joystick::Direction() const {
    if (finger) {
        return tilt.Length() < kDeadZone ? Vec2{} : tilt;
    }
    return Input::WantsText() ? Vec2{} : Input::KeyDirection();
}

void Joystick::Release() {
    if (std::exchange(finger, std::nullopt)) {
        pad->SetAnchoredPosition(restPosition);
    }
}

void Joystick::Update() {
    knob->SetAnchoredPosition((finger ? tilt : Direction()) * pad->Width() * kReach);
}

void Joystick::OnDragBegin(const Pointer& pointer) {
    if (!finger) {
        finger = pointer.finger;
        tilt = {};
        restPosition = pad->AnchoredPosition();
        const Vec2 jump = pointer.position - pad->OnScreen(pad->Area()).Center();
        pad->transform->SetPosition(pad->transform->Position() + Vec3{jump.x, jump.y, 0.0f});
    }
}

void Joystick::OnDrag(const Pointer& pointer) {
    if (finger == pointer.finger) {
        const float reach = std::max(pad->OnScreen(pad->Area()).Size().x * kReach, 1.0f);
        const Vec2 pull = (pointer.position - pointer.pressPosition) / reach;
        tilt = pull.Length() > 1.0f ? pull.Normalized() : pull;
    }
}

void Joystick::OnDragEnd(const Pointer& pointer) {
    if (finger == pointer.finger) {
        Release();
    }
}

}  // namespace tolvane::engine
