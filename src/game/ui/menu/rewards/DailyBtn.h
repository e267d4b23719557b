#pragma once

#include "engine/widgets/Widgets.h"
#include "game/Game.h"

namespace tolvane {

/// The button of the daily reward. It says that the reward is ready, or counts down to the next.
class DailyBtn final : public Component {
public:
    void Describe(Fields& fields) override;

    void ActivateBtn(const Picture& spr, double secondsLeft);

    /// A count-down has reached zero. The button shows the reward as ready only once the new day has begun,
    /// so it waits at zero until it is activated again.
    Event<> e_countedDown;

private:
    /// Goes on while another tab hides the button.
    Task CountDown(double secondsLeft);

    Ref<Image> icon;
    Ref<Text> timer;
    Ref<Widget> myRT;
    Ref<Entity> mark;  ///< Shown while the reward is ready.
    Task countDown;
};

}  // namespace tolvane
