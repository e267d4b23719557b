#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/widgets/Widgets.h"
#include "game/Game.h"

namespace tolvane {

class BotMenuUI;

/// One button of the tab bar. It widens while its tab is selected.
class BotBtnUI final : public Component {
public:
    void Describe(Fields& fields) override;

    void Load(Ref<BotMenuUI> m, int id);
    /// Turns it on, as a tap would.
    void Activate();
    void Click(bool value);
    void ActivateMark();

    Ref<Toggle> toggle;
    Ref<Entity> mark;  ///< May be none.

private:
    Ref<LayoutItem> layoutElement;
    Ref<ImageGradient> effect;  ///< Dims the icon while the tab is not selected. May be none.
    Ref<AudioSource> aS;

    Tween _tw;
    Ref<BotMenuUI> _menu;
    int _id = 0;
    bool _active = false;
    bool inited = false;  ///< Keeps the button silent until the bar has selected it once.
};

}  // namespace tolvane
