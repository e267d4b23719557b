#pragma once

#include "engine/widgets/Widgets.h"
#include "game/Game.h"

namespace tolvane {

/// The player's level, and how far it is to the next.
class ExpiriencePanel final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Counts from what it last showed to what the player has.
    void UpdateExpirience();

private:
    Ref<Text> expTmp;
    Ref<Text> levelTmp;
    Ref<Slider> bar;
    Seconds updateTime = 0.3s;
    int lastExpirience = 0;
    Tween _tw;
};

}  // namespace tolvane
