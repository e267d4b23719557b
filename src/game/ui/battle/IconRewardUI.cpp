#include "game/ui/battle/IconRewardUI.h"

#include "game/core/data/GameData.h"

namespace tolvane {
namespace {

const RegisterComponents<IconRewardUI> registered;

constexpr auto kCountTime = 600ms;

}  // namespace

void IconRewardUI::Describe(Fields& fields) {
    fields.Required("iconImg", iconImg);
    fields.Required("countTmp", countTmp);
    fields.Optional("infoTmp", infoTmp);
    fields.Optional("mask", mask);
    fields.Optional("button", button);
}

void IconRewardUI::LoadInfo(const Picture& icon, float value) {
    iconImg->SetPicture(icon);
    countTmp->Set("");
    counting.Kill();
    if (value > 1.0f) {
        const auto show = [this](float count) { countTmp->Set("x" + Fixed(count)); };
        counting = TweenValue(this, 0.0f, value, kCountTime, show);
    }
}

}  // namespace tolvane
