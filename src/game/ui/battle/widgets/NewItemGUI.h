#pragma once

#include "engine/widgets/Widgets.h"
#include "game/Game.h"

namespace tolvane {

struct ItemSO;

/// Shows an item coming out of its silhouette as more of it is collected. The first tap skips that, and the
/// next closes the pop-up.
class NewItemGUI final : public Component {
public:
    void Describe(Fields& fields) override;

    /// The collected shares are from 0 to 1.
    void Activate(const ItemSO& item, float startPr, float endPr);

private:
    Sequence Reveal(float endPr);
    void ShowPercents();
    void Close();

    Ref<Transform> mainTr;
    Ref<Text> headerTmp;
    Ref<Text> tapTmp;
    Ref<Text> percentsTmp;
    Ref<Image> iconImg;
    Ref<Image> maskImg;  ///< Hides the part that is still missing.
    Ease ease = Ease::OutBack;
    float time = 0.0f;      ///< Seconds that each main step takes.
    float interval = 0.0f;  ///< Has no effect: the steps follow each other at once.
    Ref<Button> clickBtn;
    Asset<AudioClip> openSound;
    Asset<AudioClip> fillSound;
    Sequence animation;
};

}  // namespace tolvane
