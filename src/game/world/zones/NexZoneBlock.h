#pragma once

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavObstacle.h"
#include "game/world/zones/NextZone.h"

namespace tolvane {

/// A barrier across the way that stands until its zone is cleared.
class NexZoneBlock final : public NextZone {
public:
    void Describe(Fields& fields) override;
    void Activate() override;

private:
    Ref<NavObstacle> meshObstacle;
    Ref<ClipPlayer> anim;  ///< Shows that the way is open.
    std::string animName;
    Asset<AudioClip> sound;
};

}  // namespace tolvane
