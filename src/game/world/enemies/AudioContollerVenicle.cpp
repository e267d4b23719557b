#include "game/world/enemies/AudioContollerVenicle.h"

namespace tolvane {
namespace {

const RegisterComponents<AudioContollerVenicle> registered;

}  // namespace

void AudioContollerVenicle::Describe(Fields& fields) {
    fields.Required("aS", aS);
    fields.Optional("moveSound", moveSound);
    fields.Optional("shootSound", shootSound);
    fields.Optional("extraSound", extraSound);
}

void AudioContollerVenicle::PlayShot() {
    aS->SetClip(shootSound);
    aS->loop = false;
    aS->volume = 1.0f;  // Footsteps leave it turned down.
    aS->Play();
}

void AudioContollerVenicle::PlayMoving(float volume) {
    aS->SetClip(moveSound);
    aS->loop = true;
    aS->volume = volume;
    if (!aS->IsPlaying()) {
        aS->Play();
    }
}

void AudioContollerVenicle::Silence() {
    aS->SetEnabled(false);
    SetEnabled(false);
}

}  // namespace tolvane
