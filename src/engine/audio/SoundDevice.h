#pragma once

#include <memory>
#include <vector>

namespace tolvane::engine {

/// Where the mix goes, through a limiter that keeps it from clipping. There is one at a time.
class SoundDevice {
public:
    /// The system's own. Null when there is none, and the game plays on in silence. Call it before
    /// starting threads that report anything, because it mutes standard error while it looks.
    static std::unique_ptr<SoundDevice> OpenDefault();
    /// One that plays into memory, for Record.
    static std::unique_ptr<SoundDevice> OpenRecorder();

    ~SoundDevice();

    /// Holds every sound where it is.
    void SetPaused(bool paused);
    /// A recorder's next `seconds`, left and right interleaved; full scale is 1.
    std::vector<float> Record(float seconds);

private:
    struct Output;

    explicit SoundDevice(std::unique_ptr<Output> output);
    static std::unique_ptr<SoundDevice> Start(std::unique_ptr<Output> output, std::vector<int> attributes);

    std::unique_ptr<Output> output;
};

}  // namespace tolvane::engine
