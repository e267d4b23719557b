#include "engine/audio/SoundDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/audio/synth/Voice.h"
#include "engine/base/Log.h"

namespace tolvane::engine {
namespace {

/// Each sound system that is tried and found wanting complains at length on standard error, and has no switch
/// to stop it. That belongs with the diagnostics.
ALCdevice* OpenQuietly() {
    const int standardError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (standardError >= 0) {
        dup2(nowhere, STDERR_FILENO);
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    dup2(standardError, STDERR_FILENO);
    close(nowhere);
    close(standardError);
    return device;
}

}  // namespace

struct SoundDevice::Output {
    Output(ALCdevice* device, bool isRecorder) : device(device), isRecorder(isRecorder) {}

    ~Output() {
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) {
            alcCloseDevice(device);
        }
    }

    ALCdevice* const device;
    const bool isRecorder;
    ALCcontext* context = nullptr;
};

SoundDevice::SoundDevice(std::unique_ptr<Output> output) : output(std::move(output)) {}

SoundDevice::~SoundDevice() = default;

std::unique_ptr<SoundDevice> SoundDevice::OpenDefault() {
    ALCdevice* device = Log::IsEnabled() ? alcOpenDevice(nullptr) : OpenQuietly();
    return Start(std::make_unique<Output>(device, false), {});
}

std::unique_ptr<SoundDevice> SoundDevice::OpenRecorder() {
    return Start(std::make_unique<Output>(alcLoopbackOpenDeviceSOFT(nullptr), true),
                 {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                  ALC_FREQUENCY, synth::kSampleRate});
}

std::unique_ptr<SoundDevice> SoundDevice::Start(std::unique_ptr<Output> output, std::vector<int> attributes) {
    // Sounds are only panned; filtering them for headphones would colour the music.
    attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, ALC_HRTF_SOFT, ALC_FALSE, 0});
    output->context = output->device ? alcCreateContext(output->device, attributes.data()) : nullptr;
    if (!output->context || !alcMakeContextCurrent(output->context)) {
        return nullptr;
    }
    return std::unique_ptr<SoundDevice>(new SoundDevice(std::move(output)));
}

void SoundDevice::SetPaused(bool paused) {
    if (!output->isRecorder) {
        paused ? alcDevicePauseSOFT(output->device) : alcDeviceResumeSOFT(output->device);
    }
}

std::vector<float> SoundDevice::Record(float seconds) {
    const std::size_t frames = synth::SampleCount(seconds);
    std::vector<float> samples(frames * 2);
    alcRenderSamplesSOFT(output->device, samples.data(), static_cast<ALCsizei>(frames));
    return samples;
}

}  // namespace tolvane::engine
