#pragma once

#include "engine/widgets/controls/Toggle.h"
#include "game/Game.h"

namespace tolvane {

class BaseWindow;

/// The tabs that filter the base editor's cards.
class BuildingsSwitcher final : public Component {
public:
    void Describe(Fields& fields) override;

    void Activate(Ref<BaseWindow> baseWindow);
    /// Raises or lowers a tab.
    void SwitchToggle(bool value, int num);

private:
    void OnEnable() override;
    void ShowAll();

    List<Ref<Toggle>> toggles;  ///< Every card, and then each type of building.
    bool activated = false;
};

}  // namespace tolvane
