/*
 * Plays a looping footstep clip and single shots through one audio source, whose loop flag tells
 * which of the two it holds. The owner reports his speed each frame, and stops the steps when that
 * answers false.
 */
#include "game/world/enemies/AudioContollerVenicle.h"

namespace tolvane {
namespace {

const RegisterComponents<AudioContollerVenicle> registered;

// Speeds.
constexpr float kQuietestStride = 0.1f;
constexpr float kLoudestStride = 20.0f;

}  // namespace

void AudioContollerVenicle::Describe(Fields& fields) {
    fields.Required("aS", aS);
    fields.Optional("moveSound", moveSound);
    fields.Optional("shootSound", shootSound);
    fields.Optional("extraSound", extraSound);
}

void AudioContollerVenicle::PlayShot(float volume) {
    aS->SetClip(shootSound);
    aS->loop = false;
    aS->volume = volume;  // Footsteps leave it turned down.
    aS->Play();
}

bool AudioContollerVenicle::PlaySteps(float speed) {
    if (speed <= kQuietestStride) {
        return false;
    }
    aS->SetClip(moveSound);
    aS->loop = true;
    // A speed of 5 gives a volume of 0.25.
    aS->volume = speed / kLoudestStride;
    if (!aS->IsPlaying()) {
        aS->Play();
    }
    return true;
}

void AudioContollerVenicle::StopSteps() {
    // PlayShot clears the flag, so a shot isn't cut off when the shooter stands still.
    if (aS->loop) {
        aS->Stop();
    }
}

void AudioContollerVenicle::Silence() {
    aS->SetEnabled(false);
    SetEnabled(false);
}

}  // namespace tolvane
