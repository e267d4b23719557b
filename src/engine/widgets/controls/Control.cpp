#include "engine/widgets/controls/Control.h"

#include "engine/audio/Audio.h"
#include "engine/widgets/paint/Brush.h"

namespace tolvane::engine {

namespace {

const RegisterComponents<Button> registered;

/// In the theme's units.
constexpr float kPressDepth = 6.0f;
constexpr Color kPressedTint{0.9f, 0.9f, 0.9f, 1.0f};
constexpr Color kDisabledTint{0.82f, 0.82f, 0.82f, 1.0f};

}  // namespace

void Control::Describe(Fields& fields) {
    fields.Optional("interactable", interactable);
    fields.Optional("plain", plain);
}

void Control::Prepare(Brush& brush) const {
    if (!interactable && !plain) {
        brush.grey = 1.0f;
        brush.tint = brush.tint * kDisabledTint;
    }
}

void TapControl::Describe(Fields& fields) {
    Control::Describe(fields);
    fields.Optional("silent", silent);
}

void TapControl::Prepare(Brush& brush) const {
    Control::Prepare(brush);
    if (pressed && interactable && !plain) {
        brush.Sink(kPressDepth);
        brush.tint = brush.tint * kPressedTint;
    }
}

void TapControl::OnTap(const Pointer& /*pointer*/) {
    if (!interactable) {
        return;
    }
    if (!plain && !silent) {
        Audio::Play(Theme::Get().TapSound());
    }
    Trigger();
}

}  // namespace tolvane::engine
