#pragma once

#include "engine/widgets/Widgets.h"
#include "game/Game.h"

namespace tolvane {

struct Mission;

/// Announces a mission that has just been finished, and then removes itself.
class MissionLine final : public Component {
public:
    using Component::Animate;

    void Describe(Fields& fields) override;

    /// Shows it one step short of its goal.
    void ShowMission(const Mission& m);
    /// Takes that step.
    void Animate(const Mission& m);

    Ref<CanvasGroup> canvasGroup;

private:
    Vec2 BarSize(float share) const;
    void Finish(int required);

    Ref<Text> nameTmp;
    Ref<Text> progressTmp;
    Ref<Text> countTmp;  ///< The reward.
    Ref<Entity> moneyImg;
    Ref<Entity> goldImg;
    Ref<Widget> progressRt;    ///< The filled part of the bar.
    Ref<Widget> progressBase;  ///< Its frame.
    Ref<Entity> finishSign;
    Asset<AudioClip> finishSound;
};

}  // namespace tolvane
