/*
 * Shows one avatar picture, reports its id to the profile panel on a click, and tweens between a
 * full and an idle look.
 */
#include "game/versus/lists/AvaUI.h"

#include "game/versus/lists/PlayerProfileUI.h"

namespace tolvane {
namespace {

const RegisterComponents<AvaUI> registered;

constexpr float kIdleScale = 0.75f;
constexpr float kIdleAlpha = 0.5f;
constexpr auto kResizeTime = 0.2s;

}  // namespace

void AvaUI::Describe(Fields& fields) {
    fields.Required("avaImg", avaImg);
    fields.Required("canvasGroup", canvasGroup);
    fields.Required("rt", rt);
    fields.Required("selectBtn", selectBtn);
}

void AvaUI::InitAva(Ref<PlayerProfileUI> profile, const Picture& picture, int id) {
    avaImg->SetPicture(picture);
    _initSize = rt->OwnSize();
    selectBtn->e_click.Replace(this, [profile, id] {
        Log::Error("Select ID: ", id);
        profile->SelectAvatar(id);
    });
}

void AvaUI::Active(bool value) {
    _tw.Kill();
    // Scaled from the size noted in InitAva, not the present one, so repeated calls do not add up:
    // 280 always shrinks to 210.
    _tw = Animate(rt).OwnSize(_initSize * (value ? 1.0f : kIdleScale), kResizeTime).Ease(Ease::OutBack);
    canvasGroup->alpha = value ? 1.0f : kIdleAlpha;
}

}  // namespace tolvane
