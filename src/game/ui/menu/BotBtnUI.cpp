/*
 * Shows one tab button as selected or not, and tells the bar when its toggle goes on. A tap and a
 * call to Activate both end in Click, which ignores a state it already has.
 */
#include "game/ui/menu/BotBtnUI.h"

#include "game/ui/menu/BotMenuUI.h"

namespace tolvane {
namespace {

const RegisterComponents<BotBtnUI> registered;

constexpr Vec2 kSelectedExtraSize{100.0f, 0.0f};
constexpr Seconds kWidenTime = 0.5s;
constexpr float kSelectedIconScale = 1.5f;
constexpr Seconds kIconTime = 0.3s;

}  // namespace

void BotBtnUI::Describe(Fields& fields) {
    fields.Required("layoutElement", layoutElement);
    fields.Required("toggle", toggle);
    fields.Optional("effect", effect);
    fields.Optional("mark", mark);
    fields.Required("aS", aS);
}

void BotBtnUI::Load(Ref<BotMenuUI> m, int id) {
    _menu = m;
    _id = id;
    toggle->e_changed.Replace(this, &BotBtnUI::Click);
    toggle->e_changed.Subscribe(this, [this](bool on) {
        if (on) {
            _menu->ActivateBtn(_id);
        }
    });
}

void BotBtnUI::Activate() {
    toggle->SetOn(true);
    // Covers a toggle that was already on and so may not report a change. If it did report, this
    // second call returns at once.
    Click(true);
    inited = true;
}

void BotBtnUI::Click(bool value) {
    if (value == _active) {
        return;
    }
    if (value && mark) {
        mark->SetActive(false);
    }
    // Stops a widening still under way, which would otherwise pull against the new target size.
    _tw.Kill();
    _tw = Animate(layoutElement).PreferredSize(value ? kSelectedExtraSize : Vec2{}, kWidenTime);
    if (effect) {
        effect->SetEnabled(!value);
        Animate(effect->transform).Scale(value ? kSelectedIconScale : 1.0f, kIconTime);
    }
    _active = value;
    if (inited) {
        aS->Play();
    }
}

void BotBtnUI::ActivateMark() {
    if (mark) {
        mark->SetActive(true);
    }
}

}  // namespace tolvane
