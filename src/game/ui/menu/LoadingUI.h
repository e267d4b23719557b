#pragma once

#include "engine/widgets/Widgets.h"
#include "game/Game.h"

namespace tolvane {

/// The parts of a loading screen, for whoever is loading to drive.
class LoadingUI final : public Component {
public:
    void Describe(Fields& fields) override;

    float TrackWidth() const { return bgLoading->Width(); }
    void ShowBar(float width);
    Tween GrowBar(float width, Seconds duration);
    /// Fades the background and what is painted on it.
    Tween Fade(float from, float to, Seconds duration);

    Ref<Image> imageBG;
    Ref<Widget> loadingRect;  ///< The bar's fill.
    Ref<Widget> bgLoading;    ///< The bar's track.
    Ref<CanvasGroup> art;
};

}  // namespace tolvane
