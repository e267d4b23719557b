/*
 * Makes spoiled variants of good texts from a seeded random stream, for tests that feed them to
 * parsers and to the game. Next decides whether another round begins, by count or by time. Mutate
 * mixes damage to the bytes with swapped numbers, while MutateNumbers swaps numbers alone. All of
 * them, and the tests through the public stream, draw from the same random numbers, so an added or
 * removed draw changes everything that follows it.
 */
#include "tests/fuzz/Fuzzer.h"

#include <gtest/gtest.h>

#include "engine/base/Strings.h"

namespace tolvane {
using namespace engine;
using namespace std::literals;
namespace {

// There is no e or plus sign here, so 1e-40 counts as two numbers, 1 and -40, which are replaced
// separately.
constexpr std::string_view kNumberCharacters = "-.0123456789";
constexpr int kMostDamages = 4;
constexpr int kLongestPiece = 40;
constexpr int kMostRepeats = 3000;
constexpr int kHighestId = 130;  ///< The catalogues' ids lie below it.

// Values at the borders of the number types: the ends of the 32-bit and 64-bit integers and one
// past them, floats near the largest, one below the smallest normal float, and 1e300, which fits a
// double but not a float.
constexpr auto kNumbers = std::to_array<std::string_view>({"0",
                                                           "1",
                                                           "-1",
                                                           "-2",
                                                           "0.5",
                                                           "-0.0",
                                                           "1e-40",
                                                           "1000",
                                                           "65536",
                                                           "-100000",
                                                           "2147483647",
                                                           "2147483646",
                                                           "-2147483648",
                                                           "2147483648",
                                                           "9223372036854775807",
                                                           "-9223372036854775808",
                                                           "1e19",
                                                           "3e38",
                                                           "-3e38",
                                                           "1e300"});

// Pieces of JSON and of text tags, and bytes that are not valid UTF-8: an overlong zero, a
// surrogate and a code point above the highest. The zero byte needs its sv suffix, as it would
// otherwise end the literal and leave an empty piece.
constexpr auto kTokens = std::to_array<std::string_view>({"null",
                                                          "true",
                                                          "NaN",
                                                          "inf",
                                                          "1e999",
                                                          "[",
                                                          "]",
                                                          "{",
                                                          "}",
                                                          "[]",
                                                          "{}",
                                                          ",",
                                                          ":",
                                                          "\"",
                                                          "\\",
                                                          "\\u0000",
                                                          "\\ud800",
                                                          "\0"sv,
                                                          "\xff",
                                                          "\xc0\x80",
                                                          "\xed\xa0\x80",
                                                          "\xf4\x90\x80\x80",
                                                          "🙂",
                                                          "\r\n",
                                                          "%s",
                                                          "{0}",
                                                          "../",
                                                          "<",
                                                          ">",
                                                          "</",
                                                          "=",
                                                          "%",
                                                          "em",
                                                          "#",
                                                          "<br>",
                                                          "<size=",
                                                          "</size>",
                                                          "<sprite=",
                                                          "<color=#",
                                                          "</color>"});

// An unset variable gives 0, which means seed 0 and, for the duration, that rounds are counted
// instead.
int FromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    return text ? ParseNumber<int>(text).value() : 0;
}

}  // namespace

Fuzzer::Fuzzer(int rounds)
    : random(FromEnvironment("TOLVANE_FUZZ_SEED")),
      rounds(rounds),
      duration(FromEnvironment("TOLVANE_FUZZ_SECONDS")) {}

bool Fuzzer::Next() {
    // With a duration set, the number of rounds plays no part. Time runs from the making of the
    // Fuzzer, so work done before the first call counts too.
    const bool more = duration > 0s ? std::chrono::steady_clock::now() - began < duration : round < rounds;
    // A failure stops the search here, before another text is made, so the last round is the one
    // that failed.
    if (more && !testing::Test::HasFailure()) {
        ++round;
        return true;
    }
    std::cout << round << " rounds\n";
    return false;
}

std::string Fuzzer::Mutate(std::string text) {
    // Counting down to 0 inclusive gives one change more than the number drawn, so a draw of 0
    // still makes one.
    for (int left = random.Range(0, kMostDamages); left >= 0; --left) {
        random.Range(0, 3) == 0 ? ReplaceNumber(text) : Damage(text);
    }
    return text;
}

std::string Fuzzer::MutateNumbers(std::string text, int mostChanges) {
    for (int left = random.Range(0, mostChanges); left >= 0; --left) {
        ReplaceNumber(text);
    }
    return text;
}

std::size_t Fuzzer::PlaceIn(const std::string& text) {
    // The end of the text is a place as well. That permits appending, and it keeps the divisor
    // above zero for an empty text.
    return random.Bits() % (text.size() + 1);
}

void Fuzzer::Damage(std::string& text) {
    // The place is at most the text's size, which every string call below accepts; lengths that
    // reach past the end are cut off there.
    const std::size_t place = PlaceIn(text);
    const std::size_t length = random.Range(1, kLongestPiece);
    switch (random.Range(0, 7)) {
        case 0: text.replace(place, 1, 1, static_cast<char>(random.Bits())); break;
        case 1: text.erase(place, length); break;
        case 2: text.resize(place); break;
        // Copies a stretch of the text to another place in it.
        case 3: text.insert(place, text.substr(PlaceIn(text), length)); break;
        case 4: text.insert(place, random.Pick(kTokens)); break;
        // Overwrites up to three bytes. With 0 it is a plain insertion.
        case 5: text.replace(place, length % 4, random.Pick(kTokens)); break;
        default:
            // An odd length repeats a token, for deep nesting such as a run of brackets; an even
            // one repeats a stretch of the text itself.
            const std::string piece =
                length % 2 ? std::string(random.Pick(kTokens)) : text.substr(place, length);
            std::string run;
            // The limit is drawn first and the count within it, so short runs are far more common
            // than long ones.
            for (int left = random.Range(0, random.Range(0, kMostRepeats)); left > 0; --left) {
                run += piece;
            }
            text.insert(place, run);
    }
}

void Fuzzer::ReplaceNumber(std::string& text) {
    // Searches forward from a random place. If no digit follows, the text stays as it is, even if
    // there are digits before.
    const std::size_t digit = text.find_first_of("0123456789", PlaceIn(text));
    if (digit != std::string::npos) {
        // Widens from the digit to the whole number. In "x: -12," the digit is at 4, first becomes
        // 3 and length 3. For a number at the very start the search finds nothing, and npos + 1
        // wraps to 0.
        const std::size_t first = text.find_last_not_of(kNumberCharacters, digit) + 1;
        // For a number at the end, npos minus first is more than what is left, and replace stops
        // at the end of the text.
        const std::size_t length = text.find_first_not_of(kNumberCharacters, digit) - first;
        // Now and then a value in the range of real ids, which can get past checks that turn the
        // extreme ones away.
        const bool likely = random.Range(0, 3) == 0;
        text.replace(first, length,
                     likely ? ToText(random.Range(0, kHighestId)) : std::string(random.Pick(kNumbers)));
    }
}

}  // namespace tolvane
