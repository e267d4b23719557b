#include "game/ui/battle/widgets/GranadeSwitcher.h"

#include "game/core/battle/SlowMotion.h"

namespace tolvane {
namespace {
const RegisterComponents<GranadeSwitcher> registered;
}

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
    timeScaleTween = TweenProperty({Id(), Id()}, &Clock::Scale, &SetTimeScale, to, kTimeScaleEase);
}

}  // namespace tolvane
