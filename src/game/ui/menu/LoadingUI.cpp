#include "game/ui/menu/LoadingUI.h"

namespace tolvane {
namespace {
const RegisterComponents<LoadingUI> registered;
}

void LoadingUI::Describe(Fields& fields) {
    fields.Required("imageBG", imageBG);
    fields.Required("loadingRect", loadingRect);
    fields.Required("bgLoading", bgLoading);
}

void LoadingUI::ShowBar(float width) {
    loadingRect->entity->SetActive(true);
    loadingRect->SetOwnSize({width, loadingRect->OwnSize().y});
}

Tween LoadingUI::GrowBar(float width, Seconds duration) {
    return Animate(loadingRect).OwnSize({width, loadingRect->OwnSize().y}, duration);
}

}  // namespace tolvane
