#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"

namespace tolvane::engine {
namespace {

const RegisterComponents<AudioSource> registered;

}  // namespace

void AudioSource::Describe(Fields& fields) {
    fields.Optional("clip", clip);
    fields.Optional("loop", loop);
    fields.Optional("volume", volume);
    fields.Optional("pitch", pitch);
    fields.Optional("spatial", spatial);
    fields.Optional("playOnShow", playOnShow);
}

void AudioSource::OnEnable() {
    if (playOnShow) {
        Play();
    }
}

void AudioSource::Play() {
    if (IsRunning()) {
        Audio::Current().StopClipOf(*this);
        Audio::Current().Start({.clip = clip, .source = this, .isOneShot = false});
    }
}

void AudioSource::PlayOneShot(Asset<AudioClip> sound, float volumeScale) {
    if (IsRunning()) {
        Audio::Current().Start({.clip = sound, .source = this, .volumeScale = volumeScale});
    }
}

void AudioSource::Stop() {
    Audio::Current().StopAllOf(*this);
}

bool AudioSource::IsPlaying() const {
    return Audio::Current().IsPlaying(*this);
}

void AudioSource::SetClip(Asset<AudioClip> value) {
    if (std::exchange(clip, value) != value) {
        Audio::Current().StopClipOf(*this);
    }
}

Tween AudioSourceTweens::Fade(float volume, Seconds duration) const {
    const auto set = [](AudioSource& source, float value) { source.volume = value; };
    return Property(&AudioSource::volume, set, volume, duration);
}

}  // namespace tolvane::engine
