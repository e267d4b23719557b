#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace tolvane::engine {

class AudioSourceTweens;

/// Plays clips, in real time: slow motion and the pause window do not touch it. It behaves the same whether
/// or not anything can be heard. When it is hidden, disabled or destroyed a loop stops, and other sounds ring
/// out, so a button is heard even though it closes its window.
class AudioSource final : public Component {
public:
    using Tweens = AudioSourceTweens;

    void Describe(Fields& fields) override;

    /// Starts `clip` from its beginning. Nothing plays without a clip, or while the source is not running.
    void Play();
    /// Plays `sound` once, over whatever else is playing.
    void PlayOneShot(Asset<AudioClip> sound, float volumeScale = 1.0f);
    /// Stops its one-shots too.
    void Stop();
    /// Whether its clip or one of its one-shots is.
    bool IsPlaying() const;

    Asset<AudioClip> Clip() const { return clip; }
    /// Another clip stops the one that is playing.
    void SetClip(Asset<AudioClip> value);

    bool loop = false;
    float volume = 1.0f;  ///< Heard from 0 to 1.
    float pitch = 1.0f;   ///< Also its speed.
    /// Heard from where it stands, and quieter with distance. Off for music and the interface.
    bool spatial = false;
    bool playOnShow = false;

private:
    void OnEnable() override;

    Asset<AudioClip> clip;
};

class AudioSourceTweens : public TweensOf<AudioSource> {
public:
    using TweensOf::TweensOf;

    Tween Fade(float volume, Seconds duration) const;
};

}  // namespace tolvane::engine
