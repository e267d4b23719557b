/*
 * Slides the daily reward's button in and keeps its timer text, which either says ready or counts
 * down once a second.
 */
#include "game/ui/menu/rewards/DailyBtn.h"

#include "game/core/data/Settings.h"

namespace tolvane {
namespace {

const RegisterComponents<DailyBtn> registered;

constexpr float kAwayX = -200.0f;
constexpr Seconds kSlideTime = 0.4s;

}  // namespace

void DailyBtn::Describe(Fields& fields) {
    fields.Required("icon", icon);
    fields.Required("timer", timer);
    fields.Required("myRT", myRT);
    fields.Required("mark", mark);
}

void DailyBtn::ActivateBtn(const Picture& spr, double secondsLeft) {
    myRT->SetAnchoredX(kAwayX);
    Animate(myRT).AnchoredX(0.0f, kSlideTime);
    icon->SetPicture(spr);
    // The old count must stop, or two would write the timer in turn and both raise the event.
    countDown.Stop();
    countDown = CountDown(secondsLeft);
}

Task DailyBtn::CountDown(double secondsLeft) {
    mark->SetActive(secondsLeft <= 0.0);
    if (secondsLeft <= 0.0) {
        timer->Set(Localize("ready") + "!");
        co_return;
    }
    // A start of 2.5 shows 2.5, 1.5 and 0.5, so the event comes after 3 s. A reward that is ready
    // from the start raises none.
    for (; secondsLeft > 0.0; --secondsLeft) {
        timer->Set(Settings::TimerFormat(secondsLeft));
        co_await Wait(1s);
    }
    timer->Set(Settings::TimerFormat(0.0));
    e_countedDown.Raise();
}

}  // namespace tolvane
