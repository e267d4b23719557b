/*
 * Offers the bar and the fade of a loading screen as calls and tweens that the caller times. The
 * bar's height is kept whenever its width changes.
 */
#include "game/ui/menu/LoadingUI.h"

namespace tolvane {
namespace {
const RegisterComponents<LoadingUI> registered;
}

void LoadingUI::Describe(Fields& fields) {
    fields.Required("imageBG", imageBG);
    fields.Required("loadingRect", loadingRect);
    fields.Required("bgLoading", bgLoading);
    fields.Required("art", art);
}

void LoadingUI::ShowBar(float width) {
    loadingRect->entity->SetActive(true);
    loadingRect->SetOwnSize({width, loadingRect->OwnSize().y});
}

Tween LoadingUI::GrowBar(float width, Seconds duration) {
    return Animate(loadingRect).OwnSize({width, loadingRect->OwnSize().y}, duration);
}

Tween LoadingUI::Fade(float from, float to, Seconds duration) {
    const auto show = [this](float alpha) {
        imageBG->SetAlpha(alpha);
        art->alpha = alpha;
    };
    // Applied at once, so that a delay the caller puts on the tween already shows the starting
    // alpha.
    show(from);
    return TweenValue(this, from, to, duration, show);
}

}  // namespace tolvane
