#pragma once

#include "engine/widgets/Widgets.h"
#include "game/versus/History.h"

namespace tolvane {

/// A row of the fight history.
class HistoryLine final : public Component {
public:
    void Describe(Fields& fields) override;

    void Show(const Fight& fight, Color scoreColor);

private:
    Ref<Text> enemyName;
    Ref<Text> scoreTmp;
    Ref<Image> outcomeImg;
    Ref<Button> btn;  ///< Takes revenge for a lost fight.
    Picture wonSprite;
    Picture lostSprite;
};

}  // namespace tolvane
