#pragma once

#include "engine/widgets/Widgets.h"
#include "game/Game.h"

namespace tolvane {

/// An icon with a count: a reward or a kill of the victory window, or a cell of a reward track.
class IconRewardUI final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Counts up to `value`. A single one shows no number.
    void LoadInfo(const Picture& icon, float value);

    int num = 0;  ///< A cell's place in its track.

private:
    Ref<Image> iconImg;
    Ref<Text> countTmp;
    // Only a cell has these.
    Ref<Text> infoTmp;
    Ref<Entity> mask;  ///< Highlights the current cell.
    Ref<Button> button;
    Tween counting;
};

}  // namespace tolvane
