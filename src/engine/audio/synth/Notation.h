#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace tolvane::engine::synth {

/// Semitones, counted so that middle C (C4) is 60.
inline constexpr int kConcertA = 69;

struct Note {
    int key = kConcertA;
    float start = 0.0f;   ///< In bars from the start of its phrase.
    float length = 0.0f;  ///< In bars.
    float strength = 1.0f;
};

/// Adds the notes of bar number `index` of a phrase, and answers whether the text made sense. The bar is
/// shared evenly among its words: a note (`F#4`, `Bb2`), a chord (`C4+E4+G4`), a drum's hit (`x`) or soft hit
/// (`o`), a rest (`.`), or `-`, which holds what is sounding.
bool ReadBar(std::string_view bar, int index, std::vector<Note>& phrase);

float KeyFrequency(int key);

}  // namespace tolvane::engine::synth
