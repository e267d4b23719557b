#pragma once

#include "engine/widgets/text/Text.h"
#include "game/Game.h"

namespace tolvane {

/// Shows the rating that was last posted to the leaderboard.
class RankUI final : public Component {
public:
    void Describe(Fields& fields) override;

    void UpdateRank(int was, int now);

private:
    void OnCreate() override;
    void OnEnable() override;

    Ref<Text> textTmp;
};

}  // namespace tolvane
