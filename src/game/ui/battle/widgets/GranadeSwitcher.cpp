#include "game/ui/battle/widgets/GranadeSwitcher.h"

namespace tolvane {
namespace {

const RegisterComponents<GranadeSwitcher> registered;

constexpr float kSlowMotion = 0.05f;
constexpr auto kEaseTime = 350ms;

void SetTimeScale(float scale) {
    Clock::SetScale(scale);
    Clock::SetFixedStep(Clock::kDefaultFixedStep * scale);
}

}  // namespace

void GranadeSwitcher::Describe(Fields& fields) {
    fields.Required("layout", layout);
}

void GranadeSwitcher::OnDragBegin(const Pointer& /*pointer*/) {
    EaseTimeScale(kSlowMotion);
    Log::Error("Begin");
}

void GranadeSwitcher::OnDragEnd(const Pointer& /*pointer*/) {
    EaseTimeScale(1.0f);
    Log::Error("End");
}

void GranadeSwitcher::EaseTimeScale(float to) {
    timeScaleTween.Kill();
    // It reads the scale when it begins, which during a pause is only after the pause.
    timeScaleTween = TweenProperty({Id(), Id()}, &Clock::Scale, &SetTimeScale, to, kEaseTime);
}

}  // namespace tolvane
