/*
 * Places captives around the zone and turns the capture into what they show and do. The base class
 * reports entering, progress, capture and leaving, and each of these reaches the captives through
 * ForEachCaptive, which skips the dead. Their health bars serve as the progress meter until
 * NPC::ActivateNPC hides them and detaches the men from the zone.
 */
#include "game/world/allies/NPCZone.h"

#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"
#include "game/core/player/Player.h"
#include "game/ui/battle/HpBar.h"
#include "game/world/allies/NPC.h"
#include "game/world/enemies/ModelCombiner.h"

namespace tolvane {
namespace {

const RegisterComponents<NPCZone> registered;

constexpr Animator::Key kStage = "Stage";
constexpr int kCaptive = 0;
constexpr int kCheering = 1;

constexpr auto kTurnTime = 1s;

}  // namespace

void NPCZone::Describe(Fields& fields) {
    CaptureZone::Describe(fields);
    fields.Required("npc", npc);
    fields.Optional("count", count);
    fields.Required("sphereCol", sphereCol);
}

void NPCZone::OnStart() {
    for (int i = 0; i < count; ++i) {
        myNPCs.push_back(PlaceCaptive());
    }
    CaptureZone::OnStart();
}

Ref<NPC> NPCZone::PlaceCaptive() {
    const Ref<NPC> captive = npc.Spawn(transform);
    captive->entity->GetInChildren<ModelCombiner>()->GenerateRandom();
    // Flattening the offset keeps the spot at the zone's own height, within the trigger's radius.
    const Vec3 spot = transform->Position() + Random().InsideUnitSphere().Flat() * sphereCol->Radius();
    // The random spot may lie off the walkable ground, so he is put at the nearest point on it.
    captive->agent->Warp(GameLogic::GetClosestNavMeshPoint(spot));
    captive->agent->SetDestination(captive->transform->Position());  // So that two on one spot step apart.
    return captive;
}

template <class Visit>
void NPCZone::ForEachCaptive(Visit visit) const {
    for (const Ref<NPC>& captive : myNPCs) {
        // A captive killed before the others were freed stays where he fell: he neither cheers nor joins.
        if (captive && captive->IsAlive()) {
            visit(*captive);
        }
    }
}

void NPCZone::OnEntered() {
    ForEachCaptive([&](NPC& captive) {
        captive.anim->SetInt(kStage, kCheering);
        Animate(captive.transform).Face(player->transform->Position(), kTurnTime);
    });
    // The empty bar is set at once; later changes, including the drop back to zero in OnLeft, are
    // not instant.
    ShowProgress(0.0f, true);
}

void NPCZone::OnProgress(float fraction) {
    ShowProgress(fraction, false);
}

void NPCZone::OnCaptured() {
    // `player` has to be set by now, since ActivateNPC reads his attack and movement straight
    // away.
    ForEachCaptive([&](NPC& captive) { captive.ActivateNPC(NPC::NpcStage::ally, player); });
    GameData::init->missions->IncrementMission(Mission::MissionType::SaveAlly, count);
}

void NPCZone::OnLeft() {
    ShowProgress(0.0f, false);
    ForEachCaptive([&](NPC& captive) { captive.anim->SetInt(kStage, kCaptive); });
}

void NPCZone::ShowProgress(float fraction, bool instant) const {
    ForEachCaptive([&](NPC& captive) { captive.hpBar->UpdateHp(fraction, true, instant); });
}

}  // namespace tolvane
