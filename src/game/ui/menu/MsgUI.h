#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/widgets/Widgets.h"
#include "game/Game.h"

namespace tolvane {

/// The menu's one toast: a line of text that slides in, waits, and slides out on the other side.
class MsgUI final : public Component {
public:
    static inline Ref<MsgUI> init;

    void Describe(Fields& fields) override;

    void ActivateMsg(std::string_view msg);

private:
    void OnCreate() override { init = this; }
    void OnStart() override { entity->SetActive(false); }

    void SlideOut();

    Ref<Widget> rT;
    Ref<Text> msgTmp;
    Ref<AudioSource> aS;
    Tween _tw;
};

}  // namespace tolvane
