#pragma once

#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Speakers.h"
#include "engine/base/Random.h"

namespace tolvane::engine {

/// Keeps track of every sound that is playing, by the game's own clock, and tells the Speakers, if there are
/// any, what is to be heard.
class Audio final : public Object {
public:
    /// For a sound that needs no source. A clip that is none plays nothing.
    static void Play(Asset<AudioClip> clip, float volume = 1.0f);
    static void PlayAt(Asset<AudioClip> clip, Vec3 position, float volume = 1.0f);

    /// From 0 to 1, and kept across runs.
    static float MasterVolume();
    static void SetMasterVolume(float volume);

    /// Listens where a camera at this place looks at the ground, which is where the action is.
    static void ListenThrough(Vec3 eye, Quat rotation);

    /// How many playings of the clip are under way.
    static int CountPlaying(Asset<AudioClip> clip);

    Audio();

private:
    friend class AudioSource;

    struct Playing {
        Asset<AudioClip> clip;
        Ref<AudioSource> source;
        bool isOneShot = true;
        float volumeScale = 1.0f;
        std::optional<Vec3> position;

        // As its source last had them.
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;

        std::uint64_t id = 0;
        float detune = 1.0f;
        double length = 0.0;
        double time = 0.0;

        void FollowSource();
        bool IsOver() const;
    };

    static Audio& Current() { return Runtime::Use<Audio>(); }

    void Start(Playing playing);
    void StopClipOf(const AudioSource& source);
    void StopAllOf(const AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;

    void Update();
    void Present(Speakers& speakers);
    Heard Hear(const Playing& playing) const;

    std::vector<Playing> playings;  ///< Oldest first.
    std::vector<Heard> heard;
    std::uint64_t lastId = 0;
    RandomStream random;
    Vec3 listener;
    Vec3 listenerRight = kRight;
};

}  // namespace tolvane::engine
