/*
 * Plays clips through the audio engine and checks what comes of it. The plain fixture provides no
 * speakers, so its tests look at playing states and counts. MixTest puts a recording device behind
 * the speakers and measures peaks in the mixed samples. In both, a test changes a setting, steps
 * frames, and then looks.
 */
#include "engine/audio/Audio.h"
#include "engine/platform/Platform.h"
#include "tests/support/SceneTest.h"

namespace tolvane::engine {
namespace {

/// Half a second of a steady tone.
constexpr std::string_view kTone = "{ loop: 0.5, layers: [{ wave: sine, attack: 0.05, sustain: 1 }] }";

class AudioTest : public SceneTest {
protected:
    // With no fields the text ends in a comma before the brace, which a YAML flow mapping allows.
    static Ref<AudioSource> Source(std::string_view fields = "") {
        return Build<AudioSource>(
            Concat("{ name: Source, components: { AudioSource: { clip: ", kTone, ", ", fields, " } } }"));
    }

    Platform platform;
};

TEST_F(AudioTest, WithoutSpeakersAClipLastsItsLengthInRealTime) {
    // Double pitch halves the clip from 0.5 s to 0.25 s, so it still plays at 0.2 s and is over at
    // 0.3 s. The clock scale of zero must not hold it up.
    const auto source = Source("pitch: 2");
    Clock::SetScale(0.0f);
    source->Play();
    Run(0.2s);
    EXPECT_TRUE(source->IsPlaying());
    Run(0.1s);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, HidingASourceStopsItsLoopAndLetsOneShotsRingOut) {
    const auto source = Source("loop: true, playOnShow: true");
    const auto blast = Asset<AudioClip>::Named("blast");
    Run(2s);
    // Setting the clip it already has must leave the loop running, hence the count of one below.
    source->SetClip(source->Clip());
    source->PlayOneShot(blast);
    EXPECT_EQ(Audio::CountPlaying(source->Clip()), 1);

    source->entity->SetActive(false);
    source->PlayOneShot(blast);
    Step();
    EXPECT_EQ(Audio::CountPlaying(source->Clip()), 0);
    EXPECT_EQ(Audio::CountPlaying(blast), 1);

    // Stopping a hidden source does not use up playOnShow: it plays again once shown. A different
    // clip, unlike the same one, then ends the sound.
    source->Stop();
    source->entity->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    source->SetClip(blast);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, TheMasterVolumeIsKeptAcrossRuns) {
    const TemporaryFolder profile;
    std::optional<Platform> run(PlatformOptions{.profile = profile.Path()});
    EXPECT_EQ(Audio::MasterVolume(), 1.0f);
    Audio::SetMasterVolume(0.35f);
    // emplace destroys the first Platform before it builds the second, so the volume must have
    // reached the profile folder by then.
    run.emplace(PlatformOptions{.profile = profile.Path()});
    EXPECT_FLOAT_EQ(Audio::MasterVolume(), 0.35f);
}

// A base of its own, listed before AudioTest, so that the device is built before the Platform and
// outlives it.
struct Recorder {
    const std::unique_ptr<SoundDevice> device = SoundDevice::OpenRecorder();
};

class MixTest : protected Recorder, public AudioTest {
protected:
    struct Peaks {
        float left = 0.0f;
        float right = 0.0f;
    };

    // Records one frame's worth of sound after each step. Samples are interleaved, left then
    // right, and the largest absolute value of each side is kept.
    Peaks Listen(Seconds duration) {
        Peaks peaks;
        for (float time = 0.0f; time < duration.count(); time += frameTime) {
            Step();
            const std::vector<float> samples = device->Record(frameTime);
            for (std::size_t i = 0; i < samples.size(); i += 2) {
                peaks = {std::max(peaks.left, std::abs(samples[i])),
                         std::max(peaks.right, std::abs(samples[i + 1]))};
            }
        }
        return peaks;
    }

    /// Once a change has taken hold.
    Peaks Settled() {
        Listen(0.1s);
        return Listen(0.1s);
    }

    Speakers& speakers = Runtime::Provide<Speakers>(*device);
};

TEST_F(MixTest, ASourceIsHeardByItsVolumeItsPlaceAndTheMasterVolume) {
    const auto source = Source("loop: true, playOnShow: true, spatial: true");
    // The listener is 40 up and 28 back, tilted 55 degrees down. As atan(40/28) is about 55
    // degrees, the origin lies straight ahead and both sides are equally loud.
    Audio::ListenThrough({0, 40, -28}, Quat::Euler({55, 0, 0}));
    Audio::SetMasterVolume(0.0f);
    EXPECT_EQ(Settled().left, 0.0f);
    // A clip that cannot be heard is not synthesised yet.
    EXPECT_EQ(speakers.SynthesisedClips(), 0);

    Audio::SetMasterVolume(1.0f);
    const Peaks full = Settled();
    EXPECT_GT(full.left, 0.15f);
    EXPECT_NEAR(full.left, full.right, 0.01f);

    source->volume = 0.5f;
    Audio::SetMasterVolume(0.5f);
    // The two volumes multiply: 0.5 * 0.5 leaves a quarter.
    EXPECT_NEAR(Settled().left, full.left / 4, 0.01f);

    source->volume = 1.0f;
    Audio::SetMasterVolume(1.0f);
    source->transform->SetPosition({12, 0, 0});
    const Peaks aside = Settled();
    EXPECT_GT(aside.right, aside.left * 1.5f);

    // The distance grows from about 49 to about 79, still without a sideways offset.
    source->transform->SetPosition({0, 0, 40});
    EXPECT_THAT(Settled().left / full.left, testing::AllOf(testing::Gt(0.1f), testing::Lt(0.5f)));

    source->entity->Destroy();
    EXPECT_LT(Settled().left, 0.001f);
}

TEST_F(MixTest, EverySoundAtOnceDoesNotClip) {
    // An empty clip must be accepted.
    Audio::Play({});
    Step(2);
    for (const std::string& name : Asset<AudioClip>::Names()) {
        for (int copy = 0; copy < 3; ++copy) {
            Audio::Play(Asset<AudioClip>::Named(name));
        }
    }
    const Peaks peaks = Listen(2s);
    EXPECT_GT(peaks.left, 0.5f);
    EXPECT_LE(std::max(peaks.left, peaks.right), 1.0f + 1e-5f);  // The limiter works in floats.
}

}  // namespace
}  // namespace tolvane::engine
