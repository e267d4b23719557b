/*
 * Turns battle events into what the camera sees. The selected target, the mark of a throw and the
 * allies join one framing group with a weight and a radius, and leave it again. A lost target
 * first fades to weight 0 and is then removed, so the picture does not jump. Shakes go another
 * way: they set the camera's noise, and a delayed routine clears it.
 */
#include "game/core/battle/TargetGroup.h"

#include "game/core/battle/GameLogic.h"
#include "game/core/data/Vibrate.h"
#include "game/core/player/PlayerAttack.h"
#include "game/world/allies/NPC.h"

namespace tolvane {
namespace {

const RegisterComponents<TargetGroup> registered;

// Of allies and of the mark of a throw.
constexpr float kMemberWeight = 1.0f;
constexpr float kMemberRadius = 3.0f;

constexpr auto kLostTargetFade = 3s;
constexpr float kAimingDamping = 0.02f;
constexpr float kRestingDamping = 1.5f;

constexpr float kStrongestShake = 10.0f;
constexpr float kShakeFalloffEnd = 10.0f;  ///< From this distance on a shake gets no weaker.
constexpr float kShakeSeconds = 0.4f;

}  // namespace

void TargetGroup::Describe(Fields& fields) {
    fields.Required("virtualCamera", virtualCamera);
}

void TargetGroup::UpdateTarget(Ref<ITarget> t) {
    if (const Ref<Transform> followed = TransformOf(t)) {
        // Ends a running fade first. Its callbacks read `curT` when they run, so they would
        // otherwise fade and remove the new target.
        DropTarget();
        curT = followed;
        group->AddMember(curT, t->weight(), t->radius());
    } else if (curT && !fade.IsActive()) {
        const auto setWeight = [this](float weight) { group->SetWeight(curT, weight); };
        // Starts from the present weight; the check above keeps a repeated loss from starting the
        // fade over.
        fade = TweenValue(this, group->Weight(curT), 0.0f, kLostTargetFade, setWeight);
        fade.Ease(Ease::Linear).OnComplete([this] { DropTarget(); });
    }
}

void TargetGroup::AddTrowPosition(Ref<Transform> mark) {
    group->RemoveMember(decal);
    decal = mark;
    if (decal) {
        group->AddMember(decal, kMemberWeight, kMemberRadius);
    }
    if (virtualCamera->composer) {
        // Low damping keeps the camera close behind a mark that moves while the player aims.
        virtualCamera->composer->damping = kOne * (decal ? kAimingDamping : kRestingDamping);
    }
}

void TargetGroup::AddNPC(Ref<NPC> npc) {
    group->AddMember(npc->transform, kMemberWeight, kMemberRadius);
}

void TargetGroup::RemNPC(Ref<NPC> npc) {
    group->RemoveMember(npc->transform);
}

void TargetGroup::ShakeCam(float pow, float time) {
    virtualCamera->noise = {.amplitudeGain = pow, .frequencyGain = time};
    Vibrate::ActivateVibrate(Vibrate::TypeVibro::Soft);
    // The timer of an earlier shake would otherwise cut this one short.
    cor.Stop();
    cor = StopShake([this] { virtualCamera->noise = {}; }, time);
}

void TargetGroup::ShakeFrom(float distance) {
    // At distance 4 the strength is 10 / 4 = 2.5. Anything nearer than 1 counts as 1 and gives 10,
    // which also avoids a division by zero; from 10 on it stays 1.
    ShakeCam(kStrongestShake / std::clamp(distance, 1.0f, kShakeFalloffEnd), kShakeSeconds);
}

void TargetGroup::OnStart() {
    // Fetched before subscribing, because the handlers use it.
    group = entity->Get<FramingGroup>();
    GameLogic& hub = *GameLogic::init;
    hub.playerAttack->e_updateTarget.Subscribe(this, &TargetGroup::UpdateTarget);
    hub.playerAttack->e_decalMove.Subscribe(this, &TargetGroup::AddTrowPosition);
    hub.e_npcAdd.Subscribe(this, &TargetGroup::AddNPC);
    hub.e_npcRem.Subscribe(this, &TargetGroup::RemNPC);
}

Routine TargetGroup::StopShake(std::function<void()> action, float t) {
    co_await Wait(Seconds(t));
    action();
}

void TargetGroup::DropTarget() {
    fade.Kill();
    group->RemoveMember(curT);
    curT = nullptr;
}

}  // namespace tolvane
