/*
 * Drives the pop-up that uncovers an item's picture from one collected share to another. Activate
 * resets all the parts to their folded state, then plays the sequence that Reveal builds, and
 * Close becomes the button's handler only when that sequence completes. The mask's fill amount is
 * the one source for both the picture and the percentage. GUI::activeWindow stays set from
 * Activate until Close.
 */
#include "game/ui/battle/widgets/NewItemGUI.h"

#include "engine/audio/Audio.h"
#include "game/core/data/ItemSO.h"
#include "game/ui/battle/GUI.h"
#include "game/ui/battle/Presentation.h"

namespace tolvane {
namespace {

const RegisterComponents<NewItemGUI> registered;

constexpr Vec3 kFlat{1.0f, 0.0f, 1.0f};

// The mask covers what is not collected, so 0.25 collected gives a fill of 0.75. Shares above 1
// give 0.
float Missing(float collected) {
    return Clamp01(1.0f - collected);
}

}  // namespace

void NewItemGUI::Describe(Fields& fields) {
    fields.Required("mainTr", mainTr);
    fields.Required("headerTmp", headerTmp);
    fields.Required("tapTmp", tapTmp);
    fields.Required("percentsTmp", percentsTmp);
    fields.Required("iconImg", iconImg);
    fields.Required("maskImg", maskImg);
    fields.Optional("ease", ease);
    fields.Required("time", time);
    fields.Optional("interval", interval);
    fields.Required("clickBtn", clickBtn);
    fields.Required("openSound", openSound);
    fields.Required("fillSound", fillSound);
}

void NewItemGUI::Activate(const ItemSO& item, float startPr, float endPr) {
    GUI::activeWindow = true;
    ShowOnTop(*entity);
    Audio::Play(openSound);
    iconImg->SetPicture(item.icon);
    maskImg->SetPicture(item.icon);
    headerTmp->Set(Localize("unlocked", item.itemName.Text()));
    maskImg->fillAmount = Missing(startPr);
    // Reads the mask, so it has to follow the line that sets the fill.
    ShowPercents();

    mainTr->SetLocalScale(kZero);
    iconImg->transform->SetLocalScale(kZero);
    for (const Ref<Text>& text : {headerTmp, percentsTmp, tapTmp}) {
        text->transform->SetLocalScale(kFlat);
    }
    animation.Kill();
    animation = Reveal(endPr);
    animation.OnComplete([this] { clickBtn->e_click.Replace(this, &NewItemGUI::Close); });
    SkipOnTap(*this, *clickBtn, animation);
}

// The fill runs from whatever the mask shows, so Activate sets the start share first. With `time`
// at 0.6 the whole takes 4 × 0.6 = 2.4 s: three full steps and three texts at a third of a step
// each.
Sequence NewItemGUI::Reveal(float endPr) {
    const Seconds step(time);
    const auto unfold = [&](const Ref<Text>& text) {
        return Animate(text->transform).ScaleY(1.0f, step / 3);
    };
    const Tween fill = Animate(maskImg).Fill(Missing(endPr), step).Ease(Ease::Linear);
    // Hooked to the fill itself, so that the sound waits for its turn in the sequence.
    fill.OnStart([this] { Audio::Play(fillSound); }).OnUpdate([this] { ShowPercents(); });
    return Sequence(this)
        .Append(Animate(mainTr).Scale(1.0f, step).Ease(ease))
        .Append(Animate(iconImg->transform).Scale(1.0f, step).Ease(ease))
        .Append(unfold(headerTmp))
        .Append(unfold(percentsTmp))
        .Append(fill)
        .Append(unfold(tapTmp));
}

void NewItemGUI::ShowPercents() {
    percentsTmp->Set(Fixed(100.0f - maskImg->fillAmount * 100.0f) + "%");
}

void NewItemGUI::Close() {
    entity->SetActive(false);
    GUI::activeWindow = false;
}

}  // namespace tolvane
