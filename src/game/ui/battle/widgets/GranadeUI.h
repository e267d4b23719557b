#pragma once

#include "engine/widgets/Widgets.h"
#include "game/Game.h"

namespace tolvane {

/// A grenade button. A tap selects its grenade, a drag aims it, and letting go of a drag that went upward
/// throws it. It ignores all of that while it reloads.
class GranadeUI final : public Component, public TapHandler, public DragHandler {
public:
    void Describe(Fields& fields) override;

    void ShowGranade(const Picture& icon, Color kindColor);
    /// Raises and marks it as the selected one, or lowers it.
    void ChangeGraphic(bool value);
    /// Reloads for `delay` seconds. A reload that is running is neither restarted nor shortened.
    void Cooldown(float delay);
    void TrowGranade(float delay) { Cooldown(delay); }

    void OnTap(const Pointer& pointer) override;
    void OnDragBegin(const Pointer& pointer) override;
    void OnDrag(const Pointer& pointer) override;
    void OnDragEnd(const Pointer& pointer) override;

    int num = 0;          ///< Its equipment slot.
    bool loaded = false;  ///< The slot holds a grenade.
    bool ready = true;

private:
    void Select();
    void SetReady(bool value);

    Ref<Image> granadeProgressMark;
    Ref<Image> granadeSelectionMark;
    Ref<Slider> granadeProgress;
    Ref<Image> granadeFade;
    Ref<Image> granadeIcon;
    Ref<Text> timerTmp;
    Ref<Shine> shiny;
    Asset<AudioClip> selectSound;
    Tween moveTween;

    // The current drag.
    bool prepared = false;           ///< It aims.
    bool wasDragged = false;         ///< It has gone far enough upward to throw.
    bool beginDrugWhenBusy = false;  ///< It began during a reload, and so never throws.
    Vec2 startPos;
};

}  // namespace tolvane
