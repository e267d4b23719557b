#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavObstacle.h"
#include "game/world/zones/NextZone.h"

namespace tolvane {

/// A crossing that stays barred until its zone is cleared.
class NextZoneBridge final : public NextZone {
public:
    void Describe(Fields& fields) override;
    void Activate() override;

private:
    Ref<NavObstacle> meshObstacle;  ///< Bars the way while the bridge is up.
    Ref<Transform> partTr;          ///< The deck.
    Asset<AudioClip> sound;
};

}  // namespace tolvane
