#pragma once

#include "engine/audio/AudioSource.h"
#include "game/Game.h"

namespace tolvane {

/// The sounds of an enemy or a base's unit, and the source that plays them.
class AudioContollerVenicle final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Plays `shootSound` once at `volume`, in the place of whatever the source was playing.
    void PlayShot(float volume = 1.0f);
    /// Keeps `moveSound` looping, the louder the faster he goes. Answers false, and does nothing, for a speed
    /// at which he counts as standing.
    bool PlaySteps(float speed);
    /// Leaves a shot to ring out.
    void StopSteps();
    /// For good.
    void Silence();

    Ref<AudioSource> aS;
    Asset<AudioClip> moveSound;
    Asset<AudioClip> shootSound;
    Asset<AudioClip> extraSound;
};

}  // namespace tolvane
