#include "game/ui/menu/Window.h"

namespace tolvane {

void Window::Describe(Fields& fields) {
    fields.Optional("rT", rT);
    fields.Optional("aS", aS);
}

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

}  // namespace tolvane
