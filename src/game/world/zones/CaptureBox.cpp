/*
 * Turns the callbacks of CaptureZone into feedback: the player's bar follows the fraction, and a
 * capture gives the contents, hides the bar and plays the effects.
 */
#include "game/world/zones/CaptureBox.h"

#include "game/core/player/Player.h"
#include "game/core/player/PlayerMovement.h"
#include "game/ui/battle/HpBar.h"

namespace tolvane {
namespace {

constexpr auto kDrainTime = 200ms;

}  // namespace

void CaptureBox::Describe(Fields& fields) {
    CaptureZone::Describe(fields);
    fields.Required("anim", anim);
    fields.Required("animName", animName);
    fields.Required("pS", pS);
    fields.Required("aS", aS);
}

void CaptureBox::OnEntered() {
    // A drain still running from the last visit would go on writing to the bar and then clear
    // `player`.
    tw.Kill();
    Bar().UpdateHp(0.0f, true, true);
}

void CaptureBox::OnProgress(float fraction) {
    Bar().UpdateHp(fraction, true, false);
}

void CaptureBox::OnCaptured() {
    GiveContents();
    Bar().Hide();
    anim->Play(animName);
    aS->Play();
    pS->Play();
}

void CaptureBox::OnLeft() {
    // `player` is cleared only at the end, because each step of the drain reaches the bar through
    // him.
    tw = TweenValue(this, 1.0f, 0.0f, kDrainTime, [this](float fraction) {
             OnProgress(fraction);
         }).OnComplete([this] { player = nullptr; });
}

HpBar& CaptureBox::Bar() const {
    return *player->playerMovement->hpBar;
}

}  // namespace tolvane
