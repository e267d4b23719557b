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
    /// Passes over those whom shells or tanks have killed.
    template <class Visit>
    void ForEachCaptive(Visit visit) const;
    void ShowProgress(float fraction, bool instant) const;

    Template<NPC> npc;
    int count = 1;
    Ref<SphereCollider> sphereCol;  ///< The trigger; the captives stand inside it.
};

}  // namespace tolvane
