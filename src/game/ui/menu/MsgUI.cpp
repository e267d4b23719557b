/*
 * One tween handle, _tw, carries the whole toast: the slide in ends by calling SlideOut, which
 * waits, leaves to the right and then hides the entity.
 */
#include "game/ui/menu/MsgUI.h"

#include "engine/scene/Screen.h"

namespace tolvane {
namespace {

const RegisterComponents<MsgUI> registered;

constexpr float kScreensAway = 1.1f;
constexpr float kRestingX = -40.0f;
constexpr Seconds kSlideTime = 0.5s;
constexpr Seconds kReadingTime = 2s;

}  // namespace

void MsgUI::Describe(Fields& fields) {
    fields.Required("rT", rT);
    fields.Required("msgTmp", msgTmp);
    fields.Required("aS", aS);
}

void MsgUI::ActivateMsg(std::string_view msg) {
    entity->SetActive(true);
    msgTmp->Set(msg);
    aS->Play();
    // A new message may arrive while the last one is still leaving, whose end would hide the
    // entity again.
    _tw.Kill();
    rT->SetAnchoredX(-kScreensAway * Screen::Width());
    _tw = Animate(rT).AnchoredX(kRestingX, kSlideTime).Ease(Ease::OutBack).OnComplete([this] { SlideOut(); });
}

void MsgUI::SlideOut() {
    _tw = Animate(rT).AnchoredX(kScreensAway * Screen::Width(), kSlideTime).Ease(Ease::InBack);
    _tw.Delay(kReadingTime).OnComplete([this] { entity->SetActive(false); });
}

}  // namespace tolvane
