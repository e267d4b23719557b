/*
 * Turns touches on a grenade button into calls on the player's PlayerAttack and shows the reload.
 * A drag selects the grenade when it begins, sets up and steers the aim as it moves, and throws or
 * cancels when it ends. Cooldown clears `ready`, which blocks selecting, aiming and throwing until
 * the progress bar has filled and sets it again.
 */
#include "game/ui/battle/widgets/GranadeUI.h"

#include "engine/audio/Audio.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerAttack.h"
#include "game/ui/battle/GUI.h"

namespace tolvane {
namespace {

const RegisterComponents<GranadeUI> registered;

constexpr float kSelectedY = -120.0f;
constexpr float kUnselectedY = -180.0f;
constexpr auto kMoveTime = 350ms;
/// Where the reload bar sets out from.
constexpr float kEmptyProgress = 0.2f;
constexpr Color kReloadingTint = Color::Hex(0x667099);

PlayerAttack& Attack() {
    return *GameLogic::init->player->playerAttack;
}

}  // namespace

void GranadeUI::Describe(Fields& fields) {
    fields.Required("granadeProgressMark", granadeProgressMark);
    fields.Required("granadeSelectionMark", granadeSelectionMark);
    fields.Required("granadeProgress", granadeProgress);
    fields.Required("granadeFade", granadeFade);
    fields.Required("granadeIcon", granadeIcon);
    fields.Required("timerTmp", timerTmp);
    fields.Required("shiny", shiny);
    fields.Required("selectSound", selectSound);
}

void GranadeUI::ShowGranade(const Picture& icon, Color kindColor) {
    granadeProgressMark->color = kindColor;
    granadeFade->color = kindColor;
    granadeIcon->SetPicture(icon);
}

void GranadeUI::ChangeGraphic(bool value) {
    moveTween.Kill();
    // The selected button stands at -120, which is 60 above the others at -180.
    moveTween = Animate(entity->Get<Widget>()).AnchoredY(value ? kSelectedY : kUnselectedY, kMoveTime);
    moveTween.Ease(Ease::OutBack);
    granadeSelectionMark->SetEnabled(value);
}

void GranadeUI::Cooldown(float delay) {
    if (!ready) {
        return;
    }
    const auto showTime = [this, delay] {
        timerTmp->Set(Fixed(delay - (granadeProgress->Value() - kEmptyProgress) * delay, 1) + "s");
    };
    SetReady(false);
    granadeProgress->SetValue(kEmptyProgress);
    showTime();
    Animate(granadeProgress)
        .Value(1.0f, Seconds(delay))
        .Ease(Ease::Linear)
        .OnUpdate(showTime)
        .OnComplete([this] {
            SetReady(true);
            timerTmp->Set("");
            shiny->Play();
        });
}

void GranadeUI::SetReady(bool value) {
    ready = value;
    granadeIcon->color = ready ? kWhite : kReloadingTint;
    granadeFade->SetEnabled(ready);
}

void GranadeUI::Select() {
    GameLogic& battle = *GameLogic::init;
    // A drag that begins on the grenade already selected stops here, without another sound or
    // event.
    if (battle.selectedGranade == num) {
        return;
    }
    Audio::Play(selectSound);
    ChangeGraphic(true);
    GUI::inst->ClearBns(*this);
    // Set before the event is raised, so that its listeners read the new slot.
    battle.selectedGranade = num;
    battle.e_switchWeapon.Raise();
}

void GranadeUI::OnTap(const Pointer& /*pointer*/) {
    if (ready) {
        prepared = false;
        Select();
        Attack().ResetScale(1.0f);
    }
}

void GranadeUI::OnDragBegin(const Pointer& pointer) {
    // Remembered for the whole drag, because `ready` may turn true halfway. `wasDragged` is not
    // reset for such a drag, so OnDragEnd has to test this flag too.
    beginDrugWhenBusy = !ready;
    if (ready) {
        wasDragged = false;
        startPos = pointer.position;
        Select();
    }
}

void GranadeUI::OnDrag(const Pointer& pointer) {
    if (!ready || !IsRunning()) {
        return;
    }
    // The exchange sets the flag and returns its old value, so PrepareScopre runs only for the
    // first move of an aim.
    if (!std::exchange(prepared, true)) {
        Attack().PrepareScopre();
    }
    const auto armingRise = static_cast<float>(GameData::init->settings->minPixelMoveForTrow);
    // With a threshold of 50 and a start at y = 200, 250 does not arm the throw but 251 does.
    // Coming down again does not disarm it, and the move that arms it is not passed to Scope.
    if (!wasDragged && pointer.position.y - startPos.y > armingRise) {
        wasDragged = true;
    } else {
        Attack().Scope(pointer.delta);
    }
}

void GranadeUI::OnDragEnd(const Pointer& /*pointer*/) {
    // Cleared whichever way the drag ends, so the next one prepares afresh; the old value tells
    // whether there is an aim to cancel.
    const bool aimed = std::exchange(prepared, false);
    // The button is hidden when the battle has ended under the finger.
    if (wasDragged && !beginDrugWhenBusy && ready && IsRunning()) {
        Attack().TrowLogic(false);
    } else if (aimed) {
        Attack().CancelAim();
    }
    Attack().ResetScale(1.0f);
}

}  // namespace tolvane
