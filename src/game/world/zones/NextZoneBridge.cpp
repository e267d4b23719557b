/*
 * Frees the crossing at once, while the deck takes two more seconds, at an even pace, to reach
 * local height zero.
 */
#include "game/world/zones/NextZoneBridge.h"

#include "engine/audio/Audio.h"

namespace tolvane {
namespace {

const RegisterComponents<NextZoneBridge> registered;

constexpr auto kLowerTime = 2s;

}  // namespace

void NextZoneBridge::Describe(Fields& fields) {
    fields.Required("meshObstacle", meshObstacle);
    fields.Required("partTr", partTr);
    fields.Optional("sound", sound);
}

void NextZoneBridge::Activate() {
    meshObstacle->SetEnabled(false);
    Animate(partTr).LocalY(0.0f, kLowerTime).Ease(Ease::Linear);
    Audio::PlayAt(sound, transform->Position());
}

}  // namespace tolvane
