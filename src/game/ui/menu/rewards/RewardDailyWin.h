#pragma once

#include "engine/widgets/Widgets.h"
#include "game/ui/menu/Window.h"
#include "game/ui/menu/rewards/Reward.h"

namespace tolvane {

class IconRewardUI;

/// The window of the two reward tracks: one reward for each day, and one for every 50 points of rating. The
/// daily track starts over after its last reward; the rating track ends.
class RewardDailyWin final : public Window {
public:
    using Reward = tolvane::Reward;

    static constexpr int kRatingPerReward = 50;

    void Describe(Fields& fields) override;

    /// The picture of a day's reward; none when that is an item and no item is left.
    Picture GetRew(int num) const;
    /// Opens one of the tracks with a `value` of 1, and closes the window with 0.
    Task AA(int value, bool rank);
    /// Scrolls to a cell, and shows it as the current one.
    void Move(int cell);
    /// Shows today's cell as the record now has it, if the daily track is open: a new day may have begun.
    void ShowToday();
    /// Collects today's reward.
    void SwitchNext();
    void CollectRank(int num);

    List<Reward> myRewards;
    List<Reward> myRankRewards;
    List<Ref<IconRewardUI>> generatedRewards;  ///< The cells of the open track.

private:
    void OnCreate() override;

    void Open(bool rank);
    void Close();
    Tween Resize(float from, float to);
    void ClearCells();
    void LoadCells();
    void LoadCell(int cell, RewardState state);
    RewardState StateOf(int cell) const;
    Tween ScrollTo(int cell);
    void Collect(const Reward& reward, int cell);
    const List<Reward>& Track() const { return rankActive ? myRankRewards : myRewards; }
    int CellOfDay(int day) const;

    Ref<Widget> winTr;
    Ref<Text> headerTmp;
    Ref<Text> hintTmp;
    Ref<Transform> rootTr;
    Template<IconRewardUI> iconRewardUI;
    Ref<ScrollView> scrollRect;
    Ref<Button> openRewardBtn;
    Ref<Button> openRankRewardBtn;
    Ref<Button> closeRewardBtn;
    Asset<AudioClip> collectClip;
    float minX = 0.1f;  ///< The scroll position of the first cell.
    float maxX = 0.9f;  ///< How much further the end of the track lies.
    float elSize = 220.0f;

    int elNum = 0;  ///< The current cell. On the rating track it may lie past the last.
    bool rankActive = false;
    Tween scrolling;
};

}  // namespace tolvane
