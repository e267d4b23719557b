#pragma once

#include "engine/widgets/Widgets.h"
#include "game/Game.h"

namespace tolvane {

class BaseWindow;

/// The base window's play button. It looks for an opponent in a range of ratings that widens with each miss.
class SearchingPanelUI final : public Component {
public:
    void Describe(Fields& fields) override;

    void Activate(Ref<BaseWindow> bW);
    /// Makes the button start a search, or cancel one.
    void SwitchMode(bool play);

private:
    struct Search;

    Task StartSearch(CancelToken token);
    Task Timer(CancelToken token);
    void Ask(const std::shared_ptr<Search>& search);

    Ref<Button> button;
    Ref<Text> btnTmp;
    Ref<Text> infoTmp;       ///< The time that the search has taken.
    Ref<Entity> infoPanel;   ///< What that is written on.
    Ref<Entity> cancelLook;  ///< Colours the button while it cancels.

    Ref<BaseWindow> _baseWindow;
    CancelSource _cancellationTokenSource;
};

}  // namespace tolvane
