/*
 * Gives windows a shared slide: place the widget, animate it, then set the active state and answer
 * the caller. OnLoad must run before OnCreate, which already uses rT.
 */
#include "game/ui/menu/Window.h"

#include "engine/scene/Screen.h"

namespace tolvane {
namespace {
constexpr Seconds kSlideTime = 0.5s;
}

void Window::Describe(Fields& fields) {
    fields.Optional("rT", rT);
    fields.Optional("aS", aS);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the windows that animate keep it.
void Window::Activate(Done res, bool /*value*/) {
    if (res) {
        res();
    }
}

void Window::OnLoad() {
    if (!rT) {
        rT = entity->Get<Widget>();
    }
}

void Window::OnCreate() {
    rT->SetAnchoredPosition({});
    entity->SetActive(false);
}

void Window::Slide(Done res, bool open, float below) {
    // Completed rather than killed, so that the earlier slide's caller still gets its answer
    // before the new start position is set.
    tw.Complete();
    // On a screen 1000 high, a closing with 0.92 ends at -920.
    const float awayY = -below * Screen::Height();
    rT->SetAnchoredPosition({0.0f, open ? awayY : 0.0f});
    if (open) {
        entity->SetActive(true);
    }
    tw = Animate(rT).AnchoredY(open ? 0.0f : awayY, kSlideTime).Ease(Ease::OutBack);
    tw.OnComplete([this, res = std::move(res), open] {
        entity->SetActive(open);
        if (res) {
            res();
        }
    });
    PlaySound();
}

void Window::PlaySound() const {
    if (aS) {
        aS->Play();
    }
}

}  // namespace tolvane
