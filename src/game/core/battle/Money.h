#pragma once

#include "engine/audio/AudioClip.h"
#include "game/Game.h"

namespace tolvane {

/// A coin on the field. It flies to the fighter once he comes near.
class Money final : public Component {
public:
    /// Throws coins, each of this worth, about the ground under `point`; none if there is no ground.
    static void Scatter(Vec3 point, int coins, int worth, Ref<Transform> collector);

    void Describe(Fields& fields) override;

    /// Makes it ready to be collected by `plTr`.
    void LoadData(Ref<Transform> plTr);
    void Reset();
    void DeleteObj() { entity->Destroy(); }

    int count = 0;                 ///< What it is worth.
    bool grabbed = false;          ///< Ends the flight to the fighter; it stays where it is.
    bool activateCollect = false;  ///< It is on its way to the fighter.

private:
    void OnStart() override;

    void HopFrom(Vec3 start);
    Routine CheckDistance();
    Routine Collect();
    float DistanceToPlayer() const { return Distance(transform->Position(), pl->Position()); }

    float moveSpeed = 2.0f;  ///< Units a second.
    Asset<AudioClip> sound;
    Ref<Transform> pl;
};

}  // namespace tolvane
