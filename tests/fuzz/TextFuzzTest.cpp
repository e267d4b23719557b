// The readers by themselves, against texts that are damaged in any way.

#include <gmock/gmock.h>

#include "engine/platform/ValueTable.h"
#include "engine/widgets/text/TextFlow.h"
#include "game/core/data/NetworkData.h"
#include "game/versus/History.h"
#include "tests/fuzz/Fuzzer.h"
#include "tests/game/support/GameTest.h"

namespace tolvane {
namespace {

using TextFuzzTest = GameTest;

/// What has been read can be stored, and reads the same again.
template <class Read>
void ExpectStable(const std::string& text, Read read) {
    // The damaged text itself is not compared with what is stored, because a first reading may
    // drop or repair parts of it. From then on, writing and reading must change nothing.
    const std::string stored = ToJson(read(text));
    EXPECT_EQ(ToJson(read(stored)), stored) << text;
}

template <class Record>
Record ReadOrNew(const std::string& text) {
    // Text that cannot be read gives a default record, which then has to pass the same round trip.
    return FromJson<Record>(text).value_or(Record{});
}

TEST_F(TextFuzzTest, TheStoredRecordsAndTheirFile) {
    // Two items give the seed some list entries that can be damaged.
    Record().myItems = {{1, 0.5f, 1}, {24, 1.0f, 1}};
    const std::string record = ToJson(Record());
    const std::string settings = ToJson(SettingsData{});
    const std::string file = ValueTableText({{"TutStart", 1}, {"name", "Ёж"}, {"settingsData", settings}});
    for (Fuzzer fuzzer(1000); fuzzer.Next();) {
        ExpectStable(fuzzer.Mutate(record), ReadOrNew<PlayerData>);
        ExpectStable(fuzzer.Mutate(settings), ReadOrNew<SettingsData>);
        const std::string text = fuzzer.Mutate(file);
        // A refused table is a valid outcome. An accepted one must be read back from its own text,
        // so a refusal the second time fails the comparison.
        if (const std::optional<ValueTable> table = ParseValueTable(text)) {
            EXPECT_EQ(ParseValueTable(ValueTableText(*table)), table) << text;
        }
    }
}

TEST_F(TextFuzzTest, AnotherPlayersBaseAndHistory) {
    const std::string base = ToJson(
        NetworkData{{0, 8, -1, 24}, {1, 2, 3}, {{101, {0, 0.4f, -15}, kZero}, {31, {2, 0.5f, 3}, kUp}}});
    // The second name holds a tag and letters of more than one byte, so damage can also split a
    // character.
    const std::string history = ToJson(History{{{"Ann", 1, 16}, {"<br>Ёж", 2, -16}}});
    for (Fuzzer fuzzer(2000); fuzzer.Next();) {
        ExpectStable(fuzzer.Mutate(base), NetworkData::Parse);
        ExpectStable(fuzzer.Mutate(history), History::Parse);
    }
}

/// A damaged copy of `seed`, read as rich text and laid out in a random width, as a widget would.
struct Damaged {
    // Kept for the failure messages and for reading the same text again in other ways.
    std::string text;
    std::vector<Letter> letters;
};

Damaged ReadDamaged(Fuzzer& fuzzer, const std::string& seed) {
    Damaged damaged{.text = fuzzer.Mutate(seed)};
    ReadRichText(damaged.text, 40.0f, damaged.letters);
    // The width may come close to 0, so lines with hardly any room are tried as well.
    FlowLetters(damaged.letters, fuzzer.random.Range(0.0f, 20.0f), 0.5f);
    return damaged;
}

// Rejects NaN and infinity in the letter and in its glyphs. A letter without glyphs passes if its
// own numbers are finite.
bool IsPlaced(const Letter& letter) {
    return std::isfinite(letter.pen.x) && std::isfinite(letter.pen.y) && std::isfinite(letter.scale) &&
           std::isfinite(letter.advance) && std::ranges::all_of(letter.glyphs, [](const ShapedGlyph& glyph) {
               return std::isfinite(glyph.offset.x) && std::isfinite(glyph.offset.y);
           });
}

TEST_F(TextFuzzTest, RichText) {
    const std::string good =
        "<size=130%>Big</size> <sprite=1> 25<br><color=#FF8800>Ёж <cspace=0.1em>wide</cspace></color>"
        "<voffset=-4> <size=20>low</size></voffset>";
    for (Fuzzer fuzzer(2000); fuzzer.Next();) {
        const auto [text, letters] = ReadDamaged(fuzzer, good);
        EXPECT_TRUE(std::ranges::all_of(letters, IsPlaced)) << text;

        std::vector<Letter> quoted;
        std::vector<Letter> plain;
        // Quoted text read as rich text must give the same characters as the plain reader, tags
        // included. Just the code points are compared, as neither list has been laid out.
        ReadRichText(Verbatim(text), 40.0f, quoted);
        ReadPlainText(text, plain);
        EXPECT_TRUE(std::ranges::equal(quoted, plain, {}, &Letter::codePoint, &Letter::codePoint)) << text;
    }
}

TEST_F(TextFuzzTest, NamesInOtherScripts) {
    // Arabic with digits and brackets, Hebrew, Thai, Devanagari, Chinese and emoji joined, in tags.
    const std::string names =
        "\u0645\u062D\u0645\u062F 7 (x) <size=130%>\u05E9\u05E8\u05D4</size> \u0E2A\u0E21\u0E0A\u0E32\u0E22"
        " \u0930\u093E\u0939\u0941\u0932 \u674E\u5C0F\u9F99<br>\U0001F600\u200D\U0001F525 "
        "<cspace=0.1em>\u0644\u064A\u0644\u0649</cspace> \u202E<sprite=1>abc";
    for (Fuzzer fuzzer(2000); fuzzer.Next();) {
        const auto [text, letters] = ReadDamaged(fuzzer, names);
        EXPECT_TRUE(std::ranges::all_of(letters, IsPlaced)) << text;
        for (const Letter& letter : letters) {
            for (const ShapedGlyph& glyph : letter.glyphs) {
                // The result is dropped: the point is that a field can be asked for whatever glyph
                // the shaping has produced.
                Font::Field(glyph.glyph);
            }
        }
    }
}

}  // namespace
}  // namespace tolvane
