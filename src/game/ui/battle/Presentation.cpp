/*
 * Small helpers shared by the battle's windows: bringing one to the front, skipping an animation,
 * pulsing and naming the operation.
 */
#include "game/ui/battle/Presentation.h"

#include "game/core/data/GameData.h"

namespace tolvane {
namespace {

constexpr float kPulseScale = 1.1f;
constexpr auto kPulseTime = 500ms;

}  // namespace

void ShowOnTop(Entity& window) {
    window.SetActive(true);
    // The last sibling is drawn over the others.
    window.transform->SetSiblingIndex(window.transform->Parent()->ChildCount());
}

void SkipOnTap(const Component& owner, Button& button, Tween animation) {
    button.e_click.Replace(&owner, [animation] { animation.Complete(); });
}

Tween Pulse(const Component& owner, Transform& target) {
    // An earlier pulse may have been killed halfway, and this one has to swell from the normal
    // size.
    target.SetLocalScale(kOne);
    return owner.Animate(&target).Scale(kPulseScale, kPulseTime).Loops(kForever, Loop::Yoyo);
}

std::string OperationTitle() {
    // Without a current map the title is the bare word.
    const Map* map = GameData::init->GetCurrentMapDataSO();
    return map ? Concat(Localize("operation"), ": ", map->nameKey.Text()) : Localize("operation");
}

}  // namespace tolvane
