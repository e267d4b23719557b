#include "engine/audio/synth/Recipe.h"

#include "engine/scene/Asset.h"

namespace tolvane::engine::synth {
namespace {

constexpr double kBeatsInBar = 4.0;
constexpr double kLongestSound = 300.0;

const RegisterAssets<Instrument> registered;

template <class Number>
bool AllAtLeast(const List<Number>& numbers, Number least) {
    return std::ranges::all_of(numbers, [least](Number number) { return number >= least; });
}

void DescribeSweep(Fields& fields, std::string_view name, List<float>& hertz) {
    fields.Optional(name, hertz);
    fields.Check(AllAtLeast(hertz, 1.0f), "a frequency is at least 1 Hz");
}

double LengthOf(const List<SoundLayer>& layers, double held) {
    double length = 0.0;
    for (const SoundLayer& layer : layers) {
        for (const double start : layer.at) {
            length = std::max(length, start + layer.Length(static_cast<float>(held)));
        }
    }
    return length;
}

}  // namespace

void Wobble::Describe(Fields& fields) {
    fields.Required("rate", rate);
    fields.Required("depth", depth);
}

void Modulation::Describe(Fields& fields) {
    fields.Required("ratio", ratio);
    fields.Required("depth", depth);
}

void SoundLayer::Describe(Fields& fields) {
    fields.Required("wave", wave);
    fields.Optional("gain", gain);
    fields.Optional("at", at);
    DescribeSweep(fields, "pitch", pitch);
    fields.Optional("ratio", ratio);
    fields.Optional("glide", glide);
    fields.Optional("vibrato", vibrato);
    fields.Optional("fm", fm);
    DescribeSweep(fields, "lowpass", lowpass);
    DescribeSweep(fields, "bandpass", bandpass);
    DescribeSweep(fields, "highpass", highpass);
    fields.Optional("resonance", resonance);
    fields.Optional("drive", drive);
    fields.Optional("attack", attack);
    fields.Optional("hold", hold);
    fields.Optional("decay", decay);
    fields.Optional("sustain", sustain);
    fields.Optional("release", release);
    fields.Optional("tremolo", tremolo);
    fields.Check(std::min({ratio, resonance, attack, decay, release}) > 0.0f,
                 "ratio, resonance, attack, decay and release are above 0");
    fields.Check(hold >= 0.0f && AllAtLeast(at, 0.0f), "a time is not negative");
}

void Instrument::Describe(Fields& fields) {
    fields.Required("layers", layers);
}

void Track::Describe(Fields& fields) {
    fields.Required("instrument", instrument);
    fields.Required("bars", bars);
    fields.Optional("at", at);
    fields.Check(AllAtLeast(at, 1), "bars are counted from 1");
    fields.Optional("transpose", transpose);
    fields.Optional("gain", gain);
    fields.Optional("pan", pan);
    fields.Check(std::abs(pan) <= 1.0f, "pan is from -1 to 1");
}

void Room::Describe(Fields& fields) {
    fields.Required("mix", mix);
    fields.Required("time", time);
    fields.Check(time > 0.0f, "time is above 0");
}

void Recipe::Describe(Fields& fields) {
    fields.Optional("layers", layers);
    fields.Optional("tracks", tracks);
    fields.Optional("tempo", tempo);
    fields.Check(tempo > 0.0f, "tempo is above 0");
    fields.Optional("loop", loop);
    fields.Optional("loopBars", loopBars);
    fields.Optional("reverb", reverb);
    fields.Optional("drive", drive);
    fields.Optional("peak", peak);
    fields.Check(peak > 0.0f && peak < 1.0f, "peak is between 0 and 1");
    fields.Check(Length() * kSampleRate >= 1.0 && Length() <= kLongestSound,
                 "a sound has layers or tracks, and lasts at most five minutes");
}

double Recipe::BarLength() const {
    return kBeatsInBar * 60.0 / tempo;
}

double Recipe::Length() const {
    if (IsLoop()) {
        return LoopLength();
    }
    double length = LengthOf(layers, 0.0);
    for (const Track& track : tracks) {
        for (const int bar : track.at) {
            for (const Note& note : track.bars.notes) {
                const double start = (bar - 1 + double{note.start}) * BarLength();
                length =
                    std::max(length, start + LengthOf(track.instrument.layers, note.length * BarLength()));
            }
        }
    }
    // Half way through its time a room has fallen to a thirtieth, which is lost under the rest of the mix.
    return length + reverb.time / 2.0;
}

bool Recipe::IsStereo() const {
    return std::ranges::any_of(tracks, [](const Track& track) { return track.pan != 0.0f; });
}

}  // namespace tolvane::engine::synth

namespace tolvane::engine {

void Codec<synth::ChosenInstrument>::Read(const Node& node, synth::ChosenInstrument& chosen, Reader& reader) {
    Asset<synth::Instrument> instrument;
    ReadValue(node, instrument, reader);
    if (instrument) {
        chosen.layers = instrument->layers;
    }
}

void Codec<synth::Phrase>::Read(const Node& node, synth::Phrase& phrase, Reader& reader) {
    if (!reader.Expect(node.IsList(), node, "a list of bars")) {
        return;
    }
    int index = 0;
    for (const Node& bar : node.items) {
        reader.Expect(bar.IsScalar() && synth::ReadBar(bar.text, index++, phrase.notes), bar,
                      "a bar of notes, such as \"C4 - E4+G4 .\"");
    }
}

}  // namespace tolvane::engine
