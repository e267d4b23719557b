#include "engine/audio/Speakers.h"

#include <AL/al.h>

#include "engine/audio/synth/Synthesiser.h"

namespace tolvane::engine {
namespace {

constexpr std::size_t kChannels = 48;
/// Leaves room for several loud sounds at once, so that the device's limiter seldom has to step in.
constexpr float kHeadroom = 0.8f;
/// A sound at full pan stands this far round from straight ahead, where the speaker is.
constexpr float kWidestAngle = Radians(30.0f);

ALuint Upload(const synth::Waveform& waveform) {
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, waveform.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                 waveform.samples.data(), static_cast<ALsizei>(std::span(waveform.samples).size_bytes()),
                 synth::kSampleRate);
    return buffer;
}

void Adjust(ALuint source, const Heard& sound) {
    const float angle = sound.pan * kWidestAngle;
    alSourcef(source, AL_GAIN, sound.gain);
    alSourcef(source, AL_PITCH, sound.pitch);
    alSourcei(source, AL_LOOPING, sound.loop ? AL_TRUE : AL_FALSE);
    alSource3f(source, AL_POSITION, std::sin(angle), 0.0f, -std::cos(angle));
}

}  // namespace

Speakers::Speakers(SoundDevice& device)
    : device(device), channels(kChannels), workers(Runtime::Current().options.lockstep) {
    alDistanceModel(AL_NONE);
    for (Channel& channel : channels) {
        alGenSources(1, &channel.source);
    }
    Runtime::Current().e_appPause.Subscribe(this, [this](bool paused) { this->device.SetPaused(paused); });
}

Speakers::~Speakers() {
    for (const Channel& channel : channels) {
        alDeleteSources(1, &channel.source);
    }
    for (const auto& [clip, buffer] : buffers) {
        alDeleteBuffers(1, &buffer);
    }
}

void Speakers::Present(std::vector<Heard>& sounds, float masterVolume) {
    if (masterVolume > 0.0f) {
        PrepareAllClips();
    } else {
        sounds.clear();
    }
    workers.Deliver();
    std::ranges::sort(sounds, std::greater{}, &Heard::gain);
    sounds.resize(std::min(sounds.size(), channels.size()));
    for (Channel& channel : channels) {
        if (channel.playing != 0 && std::ranges::find(sounds, channel.playing, &Heard::id) == sounds.end()) {
            alSourceStop(channel.source);
            channel.playing = 0;
        }
    }
    alListenerf(AL_GAIN, masterVolume * kHeadroom);
    for (const Heard& sound : sounds) {
        Sound(sound);
    }
}

void Speakers::Sound(const Heard& sound) {
    if (const auto own = std::ranges::find(channels, sound.id, &Channel::playing); own != channels.end()) {
        Adjust(own->source, sound);
    } else if (const ALuint buffer = BufferOf(*sound.clip); buffer != 0) {
        Channel& channel = *std::ranges::find(channels, 0u, &Channel::playing);
        channel.playing = sound.id;
        alSourcei(channel.source, AL_BUFFER, static_cast<ALint>(buffer));
        Adjust(channel.source, sound);
        alSourcef(channel.source, AL_SEC_OFFSET, sound.time);
        alSourcePlay(channel.source);
    }
}

void Speakers::PrepareAllClips() {
    if (!std::exchange(preparedAll, true)) {
        for (const std::string& name : Asset<AudioClip>::Names()) {
            BufferOf(*Asset<AudioClip>::Named(name));
        }
    }
}

unsigned Speakers::BufferOf(const AudioClip& clip) {
    const auto [entry, isNew] = buffers.try_emplace(&clip, 0);
    if (isNew) {
        const auto synthesise = [recipe = clip.recipe] { return synth::Synthesise(recipe); };
        const auto keep = [buffer = &entry->second](const synth::Waveform& made) { *buffer = Upload(made); };
        workers.Run(this, synthesise, keep);
    }
    return entry->second;
}

}  // namespace tolvane::engine
