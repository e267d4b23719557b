/*
 * Clears the way by switching off the obstacle, then plays the optional clip and a sound.
 */
#include "game/world/zones/NexZoneBlock.h"

#include "engine/audio/Audio.h"

namespace tolvane {
namespace {

const RegisterComponents<NexZoneBlock> registered;

}  // namespace

void NexZoneBlock::Describe(Fields& fields) {
    fields.Required("meshObstacle", meshObstacle);
    fields.Optional("anim", anim);
    fields.Optional("animName", animName);
    fields.Optional("sound", sound);
}

void NexZoneBlock::Activate() {
    // The obstacle's own state tells whether the way is open, so a repeated call replays nothing.
    if (!meshObstacle->IsEnabled()) {
        return;
    }
    meshObstacle->SetEnabled(false);
    if (anim) {
        anim->Play(animName);
    }
    Audio::PlayAt(sound, transform->Position());
}

}  // namespace tolvane
