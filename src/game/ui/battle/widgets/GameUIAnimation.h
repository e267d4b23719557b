#pragma once

#include "engine/widgets/Widgets.h"
#include "game/Game.h"

namespace tolvane {

/// The banner across the screen: two stripes that fly in from either side and open to show their texts.
class GameUIAnimation final : public Component {
public:
    void Describe(Fields& fields) override;

    void ActivateAnimation(std::string_view top, std::string_view bot);
    void Hide();

private:
    /// Takes the place of the animation that is running.
    void Begin();
    Tween Enter(Widget& stripe, float fromX);
    Tween Leave(Widget& stripe, float toX);

    Ref<Widget> leftTr;
    Ref<Widget> rightTr;
    Ref<Text> topTmp;
    Ref<Text> botTmp;
    Vec2 maxSize{3000.0f, 270.0f};  ///< Of an open stripe.
    Vec2 minSize{3000.0f, 25.0f};   ///< Of a closed one.
    float moveTime = 0.5f;          ///< Seconds.
    Ref<Layout> layoutGroup;
    Asset<AudioClip> moveSound;
    Sequence animation;
};

}  // namespace tolvane
