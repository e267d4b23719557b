#pragma once

#include "engine/widgets/controls/Control.h"
#include "game/Game.h"

namespace tolvane {

/// Lets a control be used only while the game is connected.
class OnlineBtnConnecting final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void BtnSwitchState(bool value) { selectable->interactable = value; }

    Ref<Control> selectable;
};

}  // namespace tolvane
