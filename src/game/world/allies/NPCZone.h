#pragma once

#include "engine/physics/SphereCollider.h"
#include "game/world/zones/CaptureZone.h"

namespace tolvane {

class NPC;

/// Holds captives, who join the player when he has stayed with them long enough.
class NPCZone final : public CaptureZone {
public:
    void Describe(Fields& fields) override;

    List<Ref<NPC>> myNPCs;

private:
    void OnStart() override;
    void OnEntered() override;
    void OnProgress(float fraction) override;
    void OnCaptured() override;
    void OnLeft() override;

    Ref<NPC> PlaceCaptive();

    Template<NPC> npc;
    int count = 1;
    Ref<SphereCollider> sphereCol;  ///< The trigger; the captives stand inside it.
};

}  // namespace tolvane
