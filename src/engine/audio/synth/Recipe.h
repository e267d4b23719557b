#pragma once

#include "engine/audio/synth/Filter.h"
#include "engine/audio/synth/Notation.h"
#include "engine/base/Fields.h"
#include "engine/base/List.h"

// How a sound is described in content; docs/sound.md explains the fields. Times are in seconds and
// frequencies in hertz.
namespace tolvane::engine::synth {

enum class Wave { sine, triangle, saw, square, noise, rumble, crackle };

struct Wobble {
    void Describe(Fields& fields);

    float rate = 0.0f;
    float depth = 0.0f;
};

/// A second sine that bends the first, and gives it the overtones of metal.
struct Modulation {
    void Describe(Fields& fields);

    float ratio = 1.0f;
    float depth = 0.0f;
};

/// One oscillator, through its filters and its envelope.
struct SoundLayer {
    void Describe(Fields& fields);
    /// Of one playing, in a note that is held for `held`.
    float Length(float held) const { return sustain > 0.0f ? held + release : attack + hold + decay; }

    Wave wave = Wave::sine;
    float gain = 1.0f;
    List<float> at{0.0f};
    List<float> pitch;  ///< With none it follows the note.
    float ratio = 1.0f;
    float glide = 0.0f;  ///< What the sweeps take; 0 for the layer's whole length.
    Wobble vibrato;
    Modulation fm;
    List<float> lowpass;
    List<float> bandpass;
    List<float> highpass;
    float resonance = Filter::kFlat;
    float drive = 0.0f;
    float attack = 0.002f;
    float hold = 0.0f;
    float decay = 0.2f;
    float sustain = 0.0f;
    float release = 0.05f;
    Wobble tremolo;
};

struct Instrument {
    static constexpr std::string_view kFolder = "instruments";

    void Describe(Fields& fields);

    List<SoundLayer> layers;
};

/// Written as an instrument's name. It holds a copy, so that a recipe can go to another thread on its own.
struct ChosenInstrument {
    List<SoundLayer> layers;
};

/// Written as a list of bars.
struct Phrase {
    std::vector<Note> notes;
};

/// A phrase on an instrument.
struct Track {
    void Describe(Fields& fields);

    ChosenInstrument instrument;
    Phrase bars;
    List<int> at{1};  ///< The bars at which the phrase begins.
    int transpose = 0;
    float gain = 1.0f;
    float pan = 0.0f;
};

struct Room {
    void Describe(Fields& fields);

    float mix = 0.0f;
    float time = 0.0f;
};

struct Recipe {
    void Describe(Fields& fields);

    /// Known without synthesising anything.
    double Length() const;
    double BarLength() const;
    double LoopLength() const { return loop + loopBars * BarLength(); }
    bool IsLoop() const { return LoopLength() > 0.0; }
    bool IsStereo() const;

    List<SoundLayer> layers;
    List<Track> tracks;
    float tempo = 120.0f;
    float loop = 0.0f;
    int loopBars = 0;
    Room reverb;
    float drive = 0.0f;
    float peak = 0.5f;
};

}  // namespace tolvane::engine::synth

namespace tolvane::engine {

template <>
struct Codec<synth::ChosenInstrument> {
    static void Read(const Node& node, synth::ChosenInstrument& chosen, Reader& reader);
};

template <>
struct Codec<synth::Phrase> {
    static void Read(const Node& node, synth::Phrase& phrase, Reader& reader);
};

}  // namespace tolvane::engine
