/*
 * Plays the success haptic for a medium pulse and a light impact otherwise, unless the player's
 * vibration setting is off.
 */
#include "game/core/data/Vibrate.h"

#include "engine/platform/Platform.h"
#include "game/core/data/GameData.h"

namespace tolvane {
namespace {
const RegisterComponents<Vibrate> registered;
}

void Vibrate::ActivateVibrate(TypeVibro type) {
    if (GameData::init->settingsData.vibro > 0) {
        Platform::PlayHaptic(type == TypeVibro::Medium ? Haptic::Success : Haptic::LightImpact);
    }
}

}  // namespace tolvane
