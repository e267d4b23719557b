/*
 * Fills one icon cell in one of two ways. LoadInfo sets a picture and counts a number up from
 * zero; RewardLoad dresses a track cell by its state and, if it can be collected, lets a tap claim
 * it through the RewardDailyWin passed in. An object can be loaded again: LoadInfo first stops the
 * running count, and RewardLoad first drops the old click handler.
 */
#include "game/ui/battle/IconRewardUI.h"

#include "game/core/data/GameData.h"
#include "game/ui/menu/rewards/RewardDailyWin.h"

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
    fields.Optional("stateLooks", stateLooks);
}

void IconRewardUI::LoadInfo(const Picture& icon, float value) {
    iconImg->SetPicture(icon);
    countTmp->Set("");
    // A count still running from an earlier call would go on writing its own number over the new
    // text.
    counting.Kill();
    if (value > 1.0f) {
        const auto show = [this](float count) { countTmp->Set("x" + Fixed(count)); };
        counting = TweenValue(this, 0.0f, value, kCountTime, show);
    }
}

void IconRewardUI::RewardLoad(Ref<RewardDailyWin> win, const Reward& rew, RewardState active, bool rank,
                              std::string_view info) {
    countTmp->Set(Settings::KiloFormat(rew.count) + (rew.IsProgress() ? "%" : ""));
    infoTmp->Set(info);
    const Picture icon = rew.Icon();
    // With nothing left to unlock it can still be claimed, for nothing, or its day could never be taken.
    if (!icon) {
        Log::Error("No More Items");
    }
    iconImg->SetPicture(icon ? icon : rew.item->icon);

    mask->SetActive(active == RewardState::Collectable || active == RewardState::Coming);
    // The place in stateLooks is the numeric value of the state, so the list has to keep the order
    // of RewardState.
    for (int state = 0; state < stateLooks.Count(); ++state) {
        if (stateLooks[state]) {
            stateLooks[state]->SetActive(state == static_cast<int>(active));
        }
    }
    button->interactable = active != RewardState::Taken;
    // Without this, a cell loaded twice would claim twice on one tap.
    button->e_click.Clear();
    if (active == RewardState::Collectable) {
        button->e_click.Subscribe(this, [this, win, rank] {
            mask->SetActive(false);
            button->interactable = false;
            if (rank) {
                win->CollectRank(num);
            } else {
                win->SwitchNext();
            }
        });
    }
}

}  // namespace tolvane
