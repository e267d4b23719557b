#include "engine/audio/synth/Notation.h"

#include "engine/base/Strings.h"

namespace tolvane::engine::synth {
namespace {

constexpr int kOctave = 12;
constexpr int kHighestOctave = 8;
constexpr float kConcertPitch = 440.0f;
constexpr float kSoftHit = 0.4f;
constexpr float kSameMoment = 1e-4f;  // In bars.

std::optional<int> ReadKey(std::string_view name) {
    constexpr std::string_view kLettersBySemitone = "C D EF G A B";
    const std::size_t letter = name.empty() ? std::string_view::npos : kLettersBySemitone.find(name.front());
    if (letter == std::string_view::npos) {
        return std::nullopt;
    }
    name.remove_prefix(1);
    const int accidental = name.starts_with('#') ? 1 : name.starts_with('b') ? -1 : 0;
    const auto octave = ParseNumber<int>(name.substr(accidental == 0 ? 0 : 1));
    if (!octave || *octave < 0 || *octave > kHighestOctave) {
        return std::nullopt;
    }
    return (*octave + 1) * kOctave + static_cast<int>(letter) + accidental;
}

bool ReadWord(std::string_view word, float start, float length, std::vector<Note>& phrase) {
    if (word == "-") {
        for (Note& note : phrase) {
            note.length += std::abs(note.start + note.length - start) < kSameMoment ? length : 0.0f;
        }
    } else if (word == "x" || word == "o") {
        phrase.push_back({.start = start, .length = length, .strength = word == "x" ? 1.0f : kSoftHit});
    } else if (word != ".") {
        for (const std::string_view name : Split(word, '+')) {
            const auto key = ReadKey(name);
            if (!key) {
                return false;
            }
            phrase.push_back({*key, start, length});
        }
    }
    return true;
}

}  // namespace

bool ReadBar(std::string_view bar, int index, std::vector<Note>& phrase) {
    std::vector<std::string_view> words = Split(bar, ' ');
    std::erase(words, "");
    for (std::size_t i = 0; i < words.size(); ++i) {
        const float step = 1.0f / static_cast<float>(words.size());
        if (!ReadWord(words[i], static_cast<float>(index) + static_cast<float>(i) * step, step, phrase)) {
            return false;
        }
    }
    return !words.empty();
}

float KeyFrequency(int key) {
    return kConcertPitch * std::exp2(static_cast<float>(key - kConcertA) / kOctave);
}

}  // namespace tolvane::engine::synth
