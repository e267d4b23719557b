#pragma once

#include "engine/widgets/text/Text.h"
#include "game/Game.h"

namespace tolvane {

/// The banner that counts down to the evacuation.
class GUITimer final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Ends when it has counted the seconds down, and in no other way. It stands still while the fighter is
    /// down.
    Task ActivateTimer(CancelToken cancellation, int seconds, std::string header);
    /// With `animate` the banner leaves, and comes back with the message.
    void Massage(std::string msg, bool animate);
    void HideTimer();

private:
    Tween MoveTo(float y);

    Ref<Widget> bgRt;
    Ref<Text> timerTmp;
    Asset<AudioClip> tickSound;
    Tween _tw;
};

}  // namespace tolvane
