#pragma once

#include "engine/widgets/Widgets.h"
#include "game/ui/menu/Window.h"

namespace tolvane {

class MissionUI;

/// The window of the active missions, and of the daily mission that collecting them fills.
class MissionsWin final : public Window {
public:
    void Describe(Fields& fields) override;

    void Activate(Done res, bool value) override;
    void UpdateDailyMission();
    /// Something has been collected.
    void Celebrate();

    List<Ref<MissionUI>> myMissions;  ///< By slot.
    Ref<Button> collectBtn;

private:
    void LoadCards();
    void CollectDailyMission();

    List<Ref<Image>> progressMissions;  ///< The daily mission's steps.
    Ref<Text> progressTmp;
    Ref<Text> rewardTmp;
    Ref<Text> btnTmp;
    Ref<Transform> goldTr;
    Ref<Shine> shiny;
    Ref<GreyOut> unfinished;  ///< Greys the button.
    Asset<AudioClip> collectClip;
};

}  // namespace tolvane
