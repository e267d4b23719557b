/*
 * Runs one window for two reward tracks, with rankActive choosing between them. Open works out the
 * current cell, elNum, and spawns a cell for each reward; a frame later Move scrolls to the
 * current one and shows its state. SwitchNext and CollectRank mark the reward as taken and then go
 * through Collect, which pays, redraws the cells and tells the menu. Each needs its own track
 * open, since elNum and the cells belong to the track on show.
 */
#include "game/ui/menu/rewards/RewardDailyWin.h"

#include "engine/audio/Audio.h"
#include "game/core/data/GameData.h"
#include "game/ui/battle/IconRewardUI.h"
#include "game/ui/menu/MenuGUI.h"
#include "game/versus/Game_Services.h"
#include "game/versus/base/BaseWindow.h"

namespace tolvane {
namespace {

const RegisterComponents<RewardDailyWin> registered;

constexpr float kClosedWidth = 280.0f;
constexpr float kOpenWidth = 780.0f;
constexpr Seconds kResizeTime = 0.3s;
constexpr Seconds kScrollTime = 0.5s;

PlayerData& Record() {
    return GameData::init->playerData;
}

int Rating() {
    const auto user = Game_Services::LocalUser();
    // No user or a negative rating counts as 0, so the current cell is never negative.
    return user ? std::max(user->rating(), 0) : 0;
}

}  // namespace

void RewardDailyWin::Describe(Fields& fields) {
    Window::Describe(fields);
    fields.Required("winTr", winTr);
    fields.Required("headerTmp", headerTmp);
    fields.Required("hintTmp", hintTmp);
    fields.Required("rootTr", rootTr);
    fields.Required("iconRewardUI", iconRewardUI);
    fields.Required("scrollRect", scrollRect);
    fields.Required("myRewards", myRewards);
    fields.Check(!myRewards.empty(), "the daily track needs a reward");
    fields.Required("myRankRewards", myRankRewards);
    fields.Check(myRankRewards.size() <= std::tuple_size_v<decltype(PlayerData::rRews)>,
                 "the record has no room for so many rating rewards");
    fields.Required("openRewardBtn", openRewardBtn);
    fields.Required("openRankRewardBtn", openRankRewardBtn);
    fields.Required("closeRewardBtn", closeRewardBtn);
    fields.Required("collectClip", collectClip);
    fields.Optional("minX", minX);
    fields.Optional("maxX", maxX);
    fields.Optional("elSize", elSize);
}

void RewardDailyWin::OnCreate() {
    openRewardBtn->e_click.Replace(this, [this] { AA(1, false); });
    openRankRewardBtn->e_click.Replace(this, [this] { AA(1, true); });
    closeRewardBtn->e_click.Replace(this, [this] {
        AA(0, false);
        if (const Ref<BaseWindow> base = World::Find<BaseWindow>(Hidden::Include)) {
            base->CheckRank();
        }
    });
    Window::OnCreate();
}

Picture RewardDailyWin::GetRew(int num) const {
    return myRewards[CellOfDay(num)].Icon();
}

Task RewardDailyWin::AA(int value, bool rank) {
    if (value == 0) {
        co_await NextFrame();
        Close();
    } else {
        Open(rank);
        co_await NextFrame();
        // Open leaves the current cell Locked, and Move then gives it its real state.
        Move(elNum);
    }
}

void RewardDailyWin::Open(bool rank) {
    rankActive = rank;
    headerTmp->Set(Localize(rank ? "Ranking" : "dr"));
    hintTmp->Set(rank ? Localize("rankRewardsHint", Rating()) : Localize("dailyRewardsHint"));
    entity->SetActive(true);
    GameData::init->blockMap = true;
    Resize(kClosedWidth, kOpenWidth);
    PlaySound();

    // A rating of 130 makes cell 2 current: cells 0 and 1, for 50 and 100, are reached, and 150 is
    // not.
    elNum = rank ? Rating() / kRatingPerReward : CellOfDay(Record().cD);
    ClearCells();
    for (int cell = 0; cell < Track().Count(); ++cell) {
        generatedRewards.push_back(iconRewardUI.Spawn(rootTr));
        generatedRewards.back()->num = cell;
    }
    LoadCells();
    scrollRect->GetContent()->RebuildLayout();
    scrollRect->SetPosition(0.0f);
}

void RewardDailyWin::Close() {
    Resize(kOpenWidth, kClosedWidth).OnComplete([this] {
        ClearCells();
        GameData::init->blockMap = false;
        entity->SetActive(false);
    });
}

Tween RewardDailyWin::Resize(float from, float to) {
    const float height = winTr->OwnSize().y;
    tw.Kill();
    winTr->SetOwnSize({from, height});
    tw = Animate(winTr).OwnSize({to, height}, kResizeTime).Ease(Ease::OutBack);
    return tw;
}

void RewardDailyWin::ClearCells() {
    // A scroll that completes loads a cell, which must not happen to cells that are going away.
    scrolling.Kill();
    for (const Ref<IconRewardUI>& cell : generatedRewards) {
        cell->entity->SetActive(false);
        cell->entity->Destroy();
    }
    generatedRewards.clear();
}

void RewardDailyWin::LoadCells() {
    for (int cell = 0; cell < generatedRewards.Count(); ++cell) {
        LoadCell(cell, StateOf(cell));
    }
}

void RewardDailyWin::LoadCell(int cell, RewardState state) {
    // After the last day's reward, or at a high rating, the current cell lies past the end and
    // there is nothing to draw.
    if (!generatedRewards.HasIndex(cell)) {
        return;
    }
    // With 7 rewards and cD at 16, cell 0 is day 14 and cell 3 is day 17. The sum saturates
    // instead of overflowing near the largest int.
    const int day = SaturatingAdd(Record().cD - CellOfDay(Record().cD), cell);
    const std::string label =
        rankActive ? ToText(kRatingPerReward * (cell + 1)) : Concat(Localize("day"), " ", day);
    generatedRewards[cell]->RewardLoad(this, Track()[cell], state, rankActive, label);
}

RewardState RewardDailyWin::StateOf(int cell) const {
    if (cell >= elNum) {
        return RewardState::Locked;
    }
    // Before the current cell a daily reward counts as taken, while a reached rating reward stays
    // collectable until its rRews entry is set.
    return rankActive && Record().rRews.at(cell) == 0 ? RewardState::Collectable : RewardState::Taken;
}

void RewardDailyWin::Move(int cell) {
    ScrollTo(cell).OnComplete([this, cell] {
        const RewardState today = Record().cD == Record().lD ? RewardState::Coming : RewardState::Collectable;
        LoadCell(cell, rankActive ? RewardState::Locked : today);
    });
}

Tween RewardDailyWin::ScrollTo(int cell) {
    // With the default fields and a content width of 2200, cell 5 gives a share of 0.5 and a
    // position of 0.55. The floor of 1 avoids dividing by zero when the content has no width.
    const float share = elSize * static_cast<float>(cell) / std::max(scrollRect->GetContent()->Width(), 1.0f);
    scrolling.Kill();
    scrolling = Animate(scrollRect).Position(Clamp01(minX + maxX * share), kScrollTime);
    return scrolling;
}

void RewardDailyWin::ShowToday() {
    if (entity->IsActiveSelf() && !rankActive) {
        Move(elNum);
    }
}

void RewardDailyWin::SwitchNext() {
    if (Record().lD == Record().cD) {
        return;
    }
    // Moving elNum on first makes the collected cell Taken when Collect reloads the cells. The
    // next cell is Locked until the scroll ends, and then Coming.
    const int today = elNum++;
    ScrollTo(elNum).OnComplete([this] { LoadCell(elNum, RewardState::Coming); });
    // Set before the payment, so that another tap returns at the check above.
    Record().lD = Record().cD;
    Collect(myRewards[today], today);
}

void RewardDailyWin::CollectRank(int num) {
    // The exchange tests and marks in one step, so a second tap finds 1 and pays nothing.
    if (std::exchange(Record().rRews.at(num), 1) == 0) {
        Collect(myRankRewards[num], num);
    }
}

/// The reward is marked as taken by now, so the mark and the payment reach storage in one save.
void RewardDailyWin::Collect(const Reward& reward, int cell) {
    reward.Pay(generatedRewards[cell]->transform);
    Audio::Play(collectClip);
    LoadCells();  // An item may have been finished, and the other cells then show the next.
    World::Find<MenuGUI>()->CollectDailyReward();
}

int RewardDailyWin::CellOfDay(int day) const {
    // Days wrap around the track: with 7 rewards, day 9 falls on cell 2. Describe checks that the
    // track isn't empty, which would divide by zero here.
    return std::max(day, 0) % myRewards.Count();
}

}  // namespace tolvane
