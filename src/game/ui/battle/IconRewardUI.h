#pragma once

#include "engine/widgets/Widgets.h"
#include "game/Game.h"
#include "game/ui/menu/rewards/Reward.h"

namespace tolvane {

class RewardDailyWin;

/// An icon with a count: a reward or a kill of the victory window, or a cell of a reward track.
class IconRewardUI final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Counts up to `value`. A single one shows no number.
    void LoadInfo(const Picture& icon, float value);
    /// Makes it a cell of the daily or the rating track of `win`, with `info` as its heading.
    void RewardLoad(Ref<RewardDailyWin> win, const Reward& rew, RewardState active, bool rank,
                    std::string_view info);

    int num = 0;  ///< A cell's place in its track.

private:
    Ref<Image> iconImg;
    Ref<Text> countTmp;
    // Only a cell has these.
    Ref<Text> infoTmp;
    Ref<Entity> mask;  ///< Highlights the current cell.
    Ref<Button> button;
    List<Ref<Entity>> stateLooks;  ///< By state; none where it has no look of its own.
    Tween counting;
};

}  // namespace tolvane
