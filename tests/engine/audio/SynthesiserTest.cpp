/*
 * Turns recipes written in YAML into waveforms and examines the samples. Written registers a
 * recipe as content and reads it back, FirstChannel synthesises it into floats, and the helpers
 * measure loudness and jumps. Two tests use recipes written on the spot, the others go through the
 * sounds that the content holds.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/Synthesiser.h"
#include "engine/audio/synth/Voice.h"
#include "tests/support/SceneTest.h"

namespace tolvane::engine::synth {
namespace {

class SynthesiserTest : public SceneTest {
protected:
    // Stepping by the channel count picks the first channel out of interleaved samples. Dividing
    // by 32768 scales them to -1..1, so 16384 becomes 0.5.
    static std::vector<float> FirstChannel(const Recipe& recipe) {
        const Waveform waveform = Synthesise(recipe);
        std::vector<float> samples;
        for (std::size_t i = 0; i < waveform.samples.size(); i += waveform.channels) {
            samples.push_back(static_cast<float>(waveform.samples[i]) / 32768.0f);
        }
        return samples;
    }

    // The count of known clips goes into the name, so a recipe added later gets a new name as the
    // count grows. A mistake in the text leaves here as a ContentError.
    static const Recipe& Written(const std::string& yaml) {
        const std::string name = Concat("test", Asset<AudioClip>::Names().Count());
        Content::AddFile(Concat("sounds/", name, ".yaml"), yaml);
        return Asset<AudioClip>::Named(name)->recipe;
    }

    // Root mean square: a sine of amplitude 1 gives about 0.71. The span must not be empty, as the
    // sum is divided by its size.
    static float Loudness(std::span<const float> samples) {
        double energy = 0.0;
        for (const float sample : samples) {
            energy += sample * sample;
        }
        return static_cast<float>(std::sqrt(energy / static_cast<double>(samples.size())));
    }

    // The largest jump between neighbouring samples, or zero when there are fewer than two.
    static float LargestStep(std::span<const float> samples) {
        float step = 0.0f;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            step = std::max(step, std::abs(samples[i] - samples[i - 1]));
        }
        return step;
    }
};

TEST_F(SynthesiserTest, NotesSoundAtTheirPitchForTheirTime) {
    // At tempo 240 a beat lasts 0.25 s and a bar of four lasts 1 s. The track enters in bar 2, at
    // 1 s. A dash holds the note, even over the bar line, so C#4 from 1.75 s still sounds at 2.0
    // s; a dot is a rest.
    const std::vector<float> samples = FirstChannel(Written(R"(
        tempo: 240
        tracks: [{ instrument: { layers: [{ wave: sine, sustain: 1, release: 0.01 }] },
                   bars: ["A4 - . C#4", "- Bb2 . ."], at: [2] }])"));
    const struct {
        double start;
        float hertz;
    } cases[] = {{0.5, 0}, {1.0, 440}, {1.25, 440}, {1.5, 0}, {1.75, 277.2f}, {2.0, 277.2f}, {2.25, 116.5f}};
    for (const auto& [start, hertz] : cases) {
        // The window runs from 0.05 s to 0.2 s into the beat, clear of both its edges. A sine
        // rises through the level once per period, so 440 Hz gives 66 rises; the partial periods
        // at the ends may shift that by one.
        constexpr float kWindow = 0.15f;
        constexpr float kLevel = 0.1f;
        const auto window = std::span(samples).subspan(SampleCount(start + 0.05), SampleCount(kWindow));
        float rises = 0.0f;
        for (std::size_t i = 1; i < window.size(); ++i) {
            rises += window[i - 1] < kLevel && window[i] >= kLevel ? 1.0f : 0.0f;
        }
        EXPECT_NEAR(rises, hertz * kWindow, 1.0f) << "at " << start;
    }
}

TEST_F(SynthesiserTest, MistakesInARecipeAreContentErrors) {
    // In turn: nothing that sounds, a peak above 1, a pitch of zero, a decay of zero, an unknown
    // note and an unknown instrument.
    for (const char* yaml :
         {"peak: 0.5", "{ peak: 1.2, layers: [{ wave: sine }] }", "layers: [{ wave: sine, pitch: [440, 0] }]",
          "layers: [{ wave: sine, decay: 0 }]", "tracks: [{ instrument: bell, bars: [C4 H4] }]",
          "tracks: [{ instrument: kazoo, bars: [C4] }]"}) {
        EXPECT_THROW(Written(yaml), ContentError) << yaml;
    }
}

TEST_F(SynthesiserTest, EverySoundIsAudibleStaysBelowFullScaleAndEndsOrLoopsWithoutAClick) {
    for (const std::string& name : Asset<AudioClip>::Names()) {
        SCOPED_TRACE(name);
        const Recipe& recipe = Asset<AudioClip>::Named(name)->recipe;
        const std::vector<float> samples = FirstChannel(recipe);
        ASSERT_EQ(samples.size(), SampleCount(recipe.Length()));
        EXPECT_GT(Loudness(samples), 0.015f);
        EXPECT_LT(PeakOf(samples), 0.96f);
        const auto ending = std::span(samples).last(SampleCount(0.005));
        // The step from the last sample back to the first may be little larger than the steps the
        // wave takes anyway in its last 5 ms. A sound that does not loop must begin and end close
        // to zero instead.
        if (recipe.IsLoop()) {
            EXPECT_LE(std::abs(samples.front() - samples.back()), LargestStep(ending) * 1.5f + 0.001f);
        } else {
            EXPECT_LT(std::abs(samples.front()), 0.01f);
            EXPECT_LT(PeakOf(ending), 0.02f);
        }
    }
}

TEST_F(SynthesiserTest, TheThemesLoopAfterHalfAMinuteOrMoreAndNeverFallSilent) {
    for (const char* name : {"music_menu", "music_battle"}) {
        const Recipe& recipe = Asset<AudioClip>::Named(name)->recipe;
        EXPECT_GE(recipe.LoopLength(), 30.0) << name;
        const std::vector<float> samples = FirstChannel(recipe);
        const std::size_t second = SampleCount(1.0);
        // Goes by whole seconds; a remainder shorter than a second at the end is not measured.
        for (std::size_t start = 0; start + second <= samples.size(); start += second) {
            EXPECT_GT(Loudness(std::span(samples).subspan(start, second)), 0.04f) << name;
        }
    }
}

}  // namespace
}  // namespace tolvane::engine::synth
