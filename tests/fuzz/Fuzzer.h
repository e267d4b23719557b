#pragma once

#include <chrono>
#include <string>

#include "engine/base/Random.h"

namespace tolvane {

/// Spoils good texts in small ways: `for (Fuzzer fuzzer(100); fuzzer.Next();) Read(fuzzer.Mutate(good));`
///
/// It makes the same few rounds every time. For a long search, TOLVANE_FUZZ_SECONDS gives each test that long
/// instead, and TOLVANE_FUZZ_SEED another start.
class Fuzzer {
public:
    explicit Fuzzer(int rounds);

    /// False at the end, and once the test has failed.
    bool Next();
    /// Any kind of damage, so most results do not parse.
    std::string Mutate(std::string text);
    /// Changes only numbers, to get past the parser to those who use the values.
    std::string MutateNumbers(std::string text, int mostChanges);

    engine::RandomStream random;

private:
    void Damage(std::string& text);
    void ReplaceNumber(std::string& text);
    std::size_t PlaceIn(const std::string& text);

    const int rounds;
    const std::chrono::seconds duration;
    const std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
    int round = 0;
};

}  // namespace tolvane
