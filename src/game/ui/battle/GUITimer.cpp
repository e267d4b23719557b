/*
 * Slides a banner in and out and counts seconds down on it, with every slide going through MoveTo
 * so that one tween at a time moves it.
 */
#include "game/ui/battle/GUITimer.h"

#include "engine/audio/Audio.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/Settings.h"
#include "game/core/player/Player.h"

namespace tolvane {
namespace {

const RegisterComponents<GUITimer> registered;

constexpr float kHiddenY = 280.0f;
constexpr auto kSlideTime = 1s;
constexpr auto kRevivePoll = 100ms;
constexpr int kTickingSeconds = 10;

}  // namespace

void GUITimer::Describe(Fields& fields) {
    fields.Required("bgRt", bgRt);
    fields.Required("timerTmp", timerTmp);
    fields.Required("tickSound", tickSound);
}

Task GUITimer::ActivateTimer(CancelToken /*cancellation*/, int seconds, std::string header) {
    MoveTo(0.0f);
    // The text changes after each wait. From 3, it reads 3 after one second, 2 after two and 1
    // after three, and then the task ends. Zero seconds end at once.
    for (int left = seconds; left > 0; --left) {
        while (!GameLogic::init->player->IsAlive()) {
            co_await Wait(kRevivePoll);
        }
        co_await Wait(1s);
        timerTmp->Set(Concat(header, "<br>", Settings::TimerFormat(left)));
        if (left <= kTickingSeconds) {
            Audio::Play(tickSound);
        }
    }
}

void GUITimer::Massage(std::string msg, bool animate) {
    if (animate) {
        // The text is swapped while the banner is away, so the whole exchange takes two slides of
        // 1 s.
        MoveTo(kHiddenY).OnComplete([this, msg = std::move(msg)] {
            timerTmp->Set(msg);
            MoveTo(0.0f);
        });
        return;
    }
    // A slide still running would go on moving the banner away from the place set below.
    _tw.Kill();
    timerTmp->Set(msg);
    bgRt->SetAnchoredPosition({});
}

void GUITimer::HideTimer() {
    MoveTo(kHiddenY);
}

Tween GUITimer::MoveTo(float y) {
    _tw.Kill();
    _tw = Animate(bgRt).AnchoredY(y, kSlideTime);
    return _tw;
}

}  // namespace tolvane
