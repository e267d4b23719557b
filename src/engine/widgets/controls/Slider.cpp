#include "engine/widgets/controls/Slider.h"

namespace tolvane::engine {

namespace {

const RegisterComponents<Slider> registered;

/// The share of its way that a finger has to slide a switch before that counts for more than a tap.
constexpr float kSwitchSlide = 0.5f;

}  // namespace

void Slider::Describe(Fields& fields) {
    Control::Describe(fields);
    fields.Optional("value", value);
    fields.Optional("steps", steps);
    fields.Optional("fill", fill);
    fields.Optional("handle", handle);
    fields.Check(steps == 0 || steps >= 2, "'steps' has to be 2 or more");
}

void Slider::OnLoad() {
    Control::OnLoad();
    if (handle) {
        handle->SetPivot({0.5f, 0.5f});
    }
    SetValueWithoutNotify(value);
}

void Slider::SetValue(float wanted) {
    const float before = value;
    SetValueWithoutNotify(wanted);
    if (value != before) {
        e_changed.Raise(value);
    }
}

void Slider::SetValueWithoutNotify(float wanted) {
    const auto gaps = static_cast<float>(steps - 1);
    value = steps > 0 ? std::round(Clamp01(wanted) * gaps) / gaps : Clamp01(wanted);
    if (fill) {
        fill->StretchTo({{0.0f, 0.0f}, {value, 1.0f}});
        fill->entity->SetActive(value > 0.0f);
    }
    if (handle) {
        const Anchors& anchors = handle->GetAnchors();
        handle->SetAnchors({{value, anchors.min.y}, {value, anchors.max.y}});
    }
}

float Slider::ShareAt(Vec2 pixels) const {
    const Rect way = handle->Parent()->OnScreen(handle->Parent()->Area());
    return (pixels.x - way.min.x) / std::max(way.Size().x, 1.0f);
}

void Slider::OnDragBegin(const Pointer& pointer) {
    if (BlocksTouches()) {
        SetValue(IsSwitch() ? 1.0f - value : ShareAt(pointer.position));
    }
}

void Slider::OnDrag(const Pointer& pointer) {
    if (!BlocksTouches()) {
        return;
    }
    if (!IsSwitch()) {
        SetValue(ShareAt(pointer.position));
    } else if (const float slid = ShareAt(pointer.position) - ShareAt(pointer.pressPosition);
               std::abs(slid) > kSwitchSlide) {
        SetValue(slid > 0.0f ? 1.0f : 0.0f);
    }
}

Tween SliderTweens::Value(float to, Seconds duration) const {
    return Property(&Slider::Value, &Slider::SetValue, to, duration);
}

}  // namespace tolvane::engine
