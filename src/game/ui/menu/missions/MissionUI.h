#pragma once

#include "engine/widgets/Widgets.h"
#include "game/core/data/MissionsData.h"

namespace tolvane {

class MissionsWin;

/// The card of one mission slot. Once the mission is finished a tap pays it, and the card turns to the next.
class MissionUI final : public Component {
public:
    void Describe(Fields& fields) override;

    /// With no `mission` the card is blank.
    void LoadMission(const MissionData& data, const Mission* mission, Ref<MissionsWin> win);

    Ref<Button> btn;

private:
    void Show(const MissionData& data, const Mission& mission, Ref<MissionsWin> win);
    void ShowFill(float progress);
    void ShowReward(bool shown);
    void Collect(const Mission& mission, Ref<MissionsWin> win);
    Task TurnOver(MissionData data, const Mission* next, Ref<MissionsWin> win);

    Ref<Widget> progressRt;
    Ref<Widget> progressBG;
    Ref<Text> progressTmp;
    Ref<Text> nameTmp;
    Ref<Text> btnTmp;
    Ref<Text> rewardTmp;
    Ref<Image> rewardImg;
    Picture goldIcon;
    Picture moneyIcon;
    Ref<Image> kindImg;
    List<Picture> kindIcons;  ///< By the kind of mission.
    Ref<CanvasGroup> group;
    Ref<Image> mainImg;
    Color activeColor;
    Ref<Shine> shiny;
    Ref<GreyOut> unfinished;  ///< Greys the button.
    Task turning;
};

}  // namespace tolvane
