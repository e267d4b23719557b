#pragma once

#include "engine/widgets/Widgets.h"
#include "game/Game.h"

namespace tolvane {

class PlayerProfileUI;

/// A cell that offers one avatar.
class AvaUI final : public Component {
public:
    void Describe(Fields& fields) override;

    void InitAva(Ref<PlayerProfileUI> profile, const Picture& picture, int id);
    /// A cell that is not the chosen one is smaller and faded.
    void Active(bool value);

private:
    Ref<Image> avaImg;
    Ref<CanvasGroup> canvasGroup;
    Ref<Widget> rt;
    Ref<Button> selectBtn;

    Tween _tw;
    Vec2 _initSize{280.0f, 280.0f};
};

}  // namespace tolvane
