/*
 * Leads a new player through two taps, on the first map point and then on the button of its card.
 * OnCreate turns off the menu canvas's touches and points the mask and finger at the marker, and
 * Tutorial polls the selector until a point is selected. ActivateBtn gives the touches back and
 * moves both pointers to the button.
 */
#include "game/ui/menu/map/TutorialStart.h"

#include "engine/camera/CameraRig.h"
#include "engine/platform/Platform.h"
#include "game/ui/menu/MenuGUI.h"
#include "game/ui/menu/map/GeneratePath.h"
#include "game/ui/menu/map/MapSelector.h"
#include "game/ui/menu/map/Map_Point.h"

namespace tolvane {
namespace {

const RegisterComponents<TutorialStart> registered;

constexpr Seconds kMaskDelay = 1s;
constexpr float kMaskScale = 3.0f;
constexpr Seconds kMoveTime = 0.5s;
constexpr auto kSelectionPoll = 100ms;

constexpr auto kCardOpenTime = 400ms;
constexpr Vec2 kButtonMaskSize{145.0f, 80.0f};
constexpr float kButtonCornerScale = 1.0f / 7;
constexpr Seconds kFingerDelay = 0.1s;

constexpr float kSmallFinger = 1.5f;
constexpr float kLargeFinger = 2.5f;
constexpr Seconds kPulseTime = 1s;

}  // namespace

void TutorialStart::Describe(Fields& fields) {
    fields.Required("rTMsk", rTMsk);
    fields.Required("fingerTr", fingerTr);
}

void TutorialStart::OnCreate() {
    init = this;
    mS = World::Find<MapSelector>(Hidden::Include);
    mS->maxSpeed = 0.0f;
    cam = World::Find<CameraRig>()->Output();
    cn = World::Find<MenuGUI>()->entity->Get<Canvas>();
    cn->takesTouches = false;
    entity->Get<Canvas>()->SetReferenceWidth(cn->ReferenceWidth());
    ActivateMask(World::Find<GeneratePath>()->points.front()->transform);
}

void TutorialStart::ActivateMask(Ref<Transform> t) {
    const Vec3 pixels = cam->WorldToScreen(t->Position());
    rTMsk->transform->SetPosition({pixels.x, pixels.y, 0.0f});
    Animate(rTMsk->transform).Scale(kMaskScale, kMoveTime).Ease(Ease::OutBack).Delay(kMaskDelay);
    // The mask is already placed, so its anchored position is the finger's target. The finger sets
    // off after 1.5 s, when the mask has grown, and pulses from 2 s on.
    pointing = Animate(fingerTr).AnchoredMove(rTMsk->AnchoredPosition(), kMoveTime);
    pointing.Delay(kMaskDelay + kMoveTime).OnComplete([this] { Pulse(); });
    Tutorial();
}

Task TutorialStart::Tutorial() {
    while (!mS->selectedPoint) {
        co_await Wait(kSelectionPoll);
    }
    ActivateBtn(mS->GetPlayBtn(), kButtonMaskSize);
}

Task TutorialStart::ActivateBtn(Ref<Widget> rt, Vec2 size) {
    cn->takesTouches = true;
    // The button may still be moving while the card opens, so its position is read only
    // afterwards.
    co_await Wait(kCardOpenTime);

    const Vec3 target = rt->transform->Position();
    rTMsk->entity->GetInChildren<Image>()->cornerScale = kButtonCornerScale;
    Animate(rTMsk->transform).Move(target, kMoveTime);
    Animate(rTMsk).OwnSize(size, kMoveTime);
    // A quick tap can come while the finger is still on its way to the marker, and two moves would
    // then drive it.
    pointing.Kill();
    Animate(fingerTr->transform).Move(target, kMoveTime).Delay(kFingerDelay).OnComplete([this] {
        // Stored on arrival, about a second after the selection was noticed: 0.4 s of waiting, 0.1
        // s of delay and 0.5 s of moving.
        Platform::Prefs().SetInt(kDoneKey, 1);
        Platform::Prefs().Save();
        Pulse();
    });
}

void TutorialStart::Pulse() {
    fTw.Kill();
    fingerTr->transform->SetLocalScale(kOne * kSmallFinger);
    fTw = Animate(fingerTr->transform).Scale(kLargeFinger, kPulseTime).Loops(kForever, Loop::Yoyo);
}

}  // namespace tolvane
