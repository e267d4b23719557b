#pragma once

#include <map>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundDevice.h"

namespace tolvane::engine {

/// One sound as it is to be heard in this frame.
struct Heard {
    std::uint64_t id = 0;  ///< The same for as long as it plays.
    const AudioClip* clip = nullptr;
    float time = 0.0f;  ///< Seconds into the clip.
    float gain = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;  ///< From -1, left, to 1.
    bool loop = false;
};

/// Makes the game heard: `Runtime::Provide<Speakers>(device)`. Clips are synthesised in the background, from
/// the first frame in which the volume is up; a sound whose clip is not ready joins in when it is.
class Speakers final : public Object {
public:
    /// The device has to outlive the runtime.
    explicit Speakers(SoundDevice& device);
    ~Speakers() override;

    /// Starts, adjusts and stops channels until they play `sounds`. With too many, the quietest are left out.
    void Present(std::vector<Heard>& sounds, float masterVolume);

    int SynthesisedClips() const { return static_cast<int>(buffers.size()); }

private:
    struct Channel {
        unsigned source = 0;
        std::uint64_t playing = 0;  ///< 0 when it is free.
    };

    void PrepareAllClips();
    /// 0 until the clip is ready.
    unsigned BufferOf(const AudioClip& clip);
    void Sound(const Heard& sound);

    SoundDevice& device;
    std::vector<Channel> channels;
    std::map<const AudioClip*, unsigned> buffers;
    bool preparedAll = false;
    Workers workers;  ///< Its own, so that a scene never waits behind the music.
};

}  // namespace tolvane::engine
