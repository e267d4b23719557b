/*
 * Follows text from tags to pixels: how it is read into letters, shaped, laid out, shrunk to its
 * widget and drawn from distance fields. Some cases call ReadRichText, ReadPlainText, FlowLetters
 * and Font directly and look at the letters or fields. The others put a YAML widget tree on the
 * fixture's canvas, set the text and ask the Text component for its reading, bounds or caret. As
 * the canvas measures in pixels, the sizes in the YAML can be compared with Bounds directly.
 */
#include "engine/widgets/text/Font.h"
#include "engine/widgets/text/TextFlow.h"
#include "tests/engine/widgets/WidgetTest.h"

namespace tolvane::engine {
namespace {

using testing::ElementsAre;
using TextTest = WidgetTest;

// Five letters come out: a, a, a, the sprite and a. The base size is 20, and the last two tags are
// left open to show that the text's end may close them.
TEST_F(TextTest, TagsStyleTheLettersUntilTheyClose) {
    std::vector<Letter> letters;
    ReadRichText(
        "a<size=130%><color=#FF0000>a<size=10>a</size></color><sprite=8></"
        "size><voffset=0.1em><cspace=0.5em>a",
        20, letters);
    ASSERT_EQ(letters.size(), 5U);
    EXPECT_FLOAT_EQ(letters[1].advance, letters[0].advance * 1.3f);
    // 10 of the base 20 gives 0.5 and not 0.65: an inner size replaces the outer one instead of
    // multiplying it.
    EXPECT_FLOAT_EQ(letters[2].scale, 0.5f);
    EXPECT_EQ(letters[2].color, Color::Hex(0xFF0000));
    EXPECT_EQ(letters[3].sprite, 8);
    // The first closing tag ends only the inner size, so the sprite is back at 130%.
    EXPECT_FLOAT_EQ(letters[3].scale, 1.3f);
    EXPECT_FALSE(letters[3].color);
    // Advances are counted in ems, so a cspace of 0.5em adds exactly 0.5 to the plain letter's
    // advance.
    EXPECT_FLOAT_EQ(letters[4].advance, letters[0].advance + 0.5f);
    EXPECT_FLOAT_EQ(letters[4].rise, 0.1f);
}

TEST_F(TextTest, WhatIsNoTagOrComesFromOutsideShowsAsWritten) {
    Show("- { name: Words, components: { Text: ~ } }");
    const Ref<Text> text = Find<Text>("Words");
    // Each of these goes through Set, which does read tags, and must still come back character for
    // character.
    for (const std::string odd : {"1 < 2 > 0", "<size=big>", "<sprite=-1>", "<b>", "Привет <", "<>"}) {
        text->Set(odd);
        EXPECT_EQ(text->Reading(), odd);
    }
    const std::string nickname = "<size=900%><lt><br>{0}";
    text->SetPlain(nickname);
    EXPECT_EQ(text->Reading(), nickname);
    // Only the br outside Verbatim acts as a tag, and it reads back as a space; the one in the
    // nickname stays as typed.
    text->Set("You<br>vs " + Verbatim(nickname));
    EXPECT_EQ(text->Reading(), "You vs " + nickname);
}

TEST_F(TextTest, TextShrinksRatherThanOverflowOrSplitAWord) {
    Show("- { name: Words, components: { Widget: { size: [150, 40] }, Text: ~ } }");
    const Ref<Text> text = Find<Text>("Words");
    for (const char* words : {"Unbelievable", "several short words to wrap", "<size=150%>Big<sprite=8>"}) {
        text->Set(words);
        EXPECT_LE(text->Bounds().Size().x, 150) << words;
        // The width is held to the widget's 150, while the height may pass its 40 by up to 8.
        EXPECT_LE(text->Bounds().Size().y, 48) << words;
    }
}

TEST_F(TextTest, VisibleTextsAreThoseAPlayerCouldRead) {
    Show(R"(
- { components: { Text: { text: Under, align: top } } }
- { template: ui/backdrop }
- { template: ui/button, name: Go, with: { text: "<sprite=8> Go" } }
- { active: false, components: { Text: { text: Hidden } } }
- { components: { CanvasGroup: { alpha: 0 }, Text: { text: Faded } } }
- { rotation: [90, 0, 0], components: { Text: { text: EdgeOn } } }
- components: { Widget: ~, Mask: ~ }
  children: [{ components: { Widget: { at: [0, 300] }, Text: { text: Clipped } } }])");
    // Under stays in the list, marked true because the backdrop comes after it in the tree. Four
    // are left out: Hidden is inactive, Faded has alpha 0, EdgeOn is turned by 90 degrees and
    // Clipped lies outside its mask. The sprite and the space after it are no part of what Go
    // reads.
    const List<VisibleText> texts = Interface::VisibleTexts();
    EXPECT_THAT(texts, ElementsAre(testing::FieldsAre("Under", testing::_, true),
                                   testing::FieldsAre("Go", testing::_, false)));
    EXPECT_TRUE(PixelsOf("Go").Contains(texts.back().position));
}

TEST_F(TextTest, RevealTypesItOutAndLeavesLaterTextsWhole) {
    Show("- { name: Words, components: { Text: { text: '<color=#FF0000>abcd' } } }");
    const Ref<Text> text = Find<Text>("Words");
    text->Animate(text).Reveal(1s).Ease(Ease::Linear);
    Run(0.6s);
    // 0.6 of four letters is 2.4, so two whole letters show. The colour tag takes none of the
    // time.
    EXPECT_EQ(text->Reading(), "ab");
    Run(0.6s);
    // The one second is over by now. The longer text must not be cut to the four letters that were
    // revealed.
    text->Set("abcdefg");
    EXPECT_EQ(text->Reading(), "abcdefg");
}

TEST_F(TextTest, UnknownNamesAreContentErrors) {
    for (const std::string component :
         {"Text: { style: nope }", "Image: { style: { like: nope } }", "Image: { picture: nope }",
          "Image: { picture: 'model:no/pe' }", "Widget: { anchor: nope }"}) {
        EXPECT_THROW(Build("components: { " + component + " }"), ContentError) << component;
    }
}

TEST(FontTest, AGlyphsFieldIsTheDistanceToItsEdge) {
    // A level of 128 is the edge itself, and the field climbs to it from 0 over kFieldSpread
    // pixels.
    constexpr float kLevelsPerPixel = 128.0f / Font::kFieldSpread;
    const GlyphField& bar = Font::Field(U'I');
    // The field has a margin of one spread on each side. Anything wider than both margins has a
    // stem between them, so the two slopes below do not meet.
    ASSERT_GT(bar.width, 2 * Font::kFieldSpread);
    const auto level = [](const GlyphField& field, int x, int y) {
        return static_cast<float>(field.distances.at(static_cast<std::size_t>(y * field.width + x)));
    };
    // Across the stem: straight slopes up to it from either side, out to the spread.
    const int middle = bar.height / 2;
    for (int x = 1; x < Font::kFieldSpread - 1; ++x) {  // Beyond the spread, it stops at nothing.
        // The tolerance lets each of two neighbouring levels be half a level off through rounding.
        EXPECT_NEAR(level(bar, x + 1, middle) - level(bar, x, middle), kLevelsPerPixel, 1.01f) << x;
        const int right = bar.width - 1 - x;
        EXPECT_NEAR(level(bar, right - 1, middle) - level(bar, right, middle), kLevelsPerPixel, 1.01f) << x;
    }
    EXPECT_LT(level(bar, 0, 0), 20.0f);
    EXPECT_EQ(bar.topLeft.y - static_cast<float>(bar.height), -static_cast<float>(Font::kFieldSpread));

    // A ring: more than the edge on it, and less in the hole.
    const GlyphField& ring = Font::Field(U'O');
    const int centre = ring.width / 2;
    EXPECT_LT(level(ring, centre, ring.height / 2), 100.0f);
    int highest = 0;
    // Walks down the middle column from the top to half the height, so it crosses the ring's upper
    // arc once.
    for (int y = 0; y < ring.height / 2; ++y) {
        highest = std::max(highest, static_cast<int>(level(ring, centre, y)));
    }
    EXPECT_GT(highest, 170);
    EXPECT_TRUE(Font::Field(U' ').distances.empty());
}

/// The letters of a name as a widget lays them out on one line.
std::vector<Letter> Laid(std::string_view name) {
    std::vector<Letter> letters;
    ReadPlainText(name, letters);
    // No line can be too long for an infinite width, so pen.x alone tells the order of the
    // letters.
    FlowLetters(letters, kInfinity, 0.0f);
    return letters;
}

// An unshaped letter is drawn as one glyph from its code point. A shaped one may hold several
// glyphs, or none if a neighbour's glyph covers it.
std::size_t GlyphCount(const std::vector<Letter>& letters) {
    std::size_t count = 0;
    for (const Letter& letter : letters) {
        count += letter.shaped ? letter.glyphs.size() : 1;
    }
    return count;
}

TEST(ShapingTest, TheGamesOwnTextsAreDrawnLetterByLetterAsBefore) {
    for (const std::string_view text : {"Victory! 1,250", "Привет, Ёж", "Bob 李"}) {
        const std::vector<Letter> letters = Laid(text);
        float pen = 0.0f;
        // Three letters are enough, and the 李 further on in the last text is shaped because it
        // comes from a fallback.
        for (const Letter& letter : letters | std::views::take(3)) {
            EXPECT_FALSE(letter.shaped) << text;
            EXPECT_EQ(letter.level, 0) << text;
            EXPECT_FLOAT_EQ(letter.advance, Font::Advance(letter.codePoint)) << text;
            EXPECT_FLOAT_EQ(letter.pen.x, pen) << text;
            pen += letter.advance;
        }
    }
}

TEST(ShapingTest, RightToLeftNamesReadFromTheRightAndKeepTheirDigitsInOrder) {
    // "Shalom 42", and an Arabic name with Latin digits after it.
    for (const std::string_view name : {"\u05E9\u05DC\u05D5\u05DD 42", "\u0639\u0645\u0631 42"}) {
        const std::vector<Letter> letters = Laid(name);
        ASSERT_GE(letters.size(), 6U) << name;
        // An odd level means right to left, as in the Unicode bidirectional algorithm.
        EXPECT_EQ(letters[0].level % 2, 1) << name;
        // The first letter is the rightmost, and the digits stand left of the word, 4 before 2.
        EXPECT_GT(letters[0].pen.x, letters[1].pen.x) << name;
        EXPECT_LT(letters.back().pen.x, letters[0].pen.x) << name;
        EXPECT_LT(letters[letters.size() - 2].pen.x, letters.back().pen.x) << name;
        // The letters keep the order in which they were typed, so the 4 is last but one; it stands
        // leftmost, where the line begins.
        EXPECT_NEAR(letters[letters.size() - 2].pen.x, 0.0f, 1e-5f) << name;
    }
    // In brackets: each is drawn turned round, so that "(7)" still reads as it was typed.
    const std::vector<Letter> bracketed = Laid("\u0639\u0645\u0631 (7)");
    // Three Arabic letters, a space, and then the brackets and the digit at 4, 5 and 6.
    ASSERT_EQ(bracketed.size(), 7U);
    const Letter& opening = bracketed[4];
    const Letter& closing = bracketed[6];
    ASSERT_TRUE(opening.shaped && closing.shaped);
    EXPECT_EQ(opening.glyphs.at(0).glyph, U')');
    EXPECT_EQ(closing.glyphs.at(0).glyph, U'(');
    EXPECT_LT(closing.pen.x, bracketed[5].pen.x);
    EXPECT_LT(bracketed[5].pen.x, opening.pen.x);
}

TEST_F(TextTest, ANameInTheGamesWordsLeavesThemReadingLeftToRight) {
    Show("- { name: Title, components: { Widget: { size: [600, 40] }, Text: { wrap: false } } }");
    const Ref<Text> text = Find<Text>("Title");
    // An Arabic name first, and a hostile one that turns round all that comes after it.
    text->Set(Verbatim("\u0639\u0645\u0631") + " vs " + Verbatim("\u202Eabc"));
    // By the characters as written, 0 to 2 are the Arabic name, 4 and 5 are "vs", 7 is the
    // override and 8 and 9 are "ab". Each name may run backwards within itself, but "vs" must stay
    // to the right of the first and read forwards.
    const auto at = [&](int index) { return text->CaretAt(index).Center().x; };
    EXPECT_GT(at(0), at(1));
    EXPECT_GT(at(1), at(2));
    EXPECT_LT(at(0), at(4));
    EXPECT_LT(at(4), at(5));
    EXPECT_LT(at(5), at(8));
    EXPECT_GT(at(8), at(9));
    // The same name alone reads from the right.
    text->SetPlain("\u0639\u0645\u0631 vs");
    EXPECT_GT(at(0), at(4));
}

TEST(ShapingTest, ArabicLettersJoinAndLamAlefBecomesOneGlyph) {
    // Salam: seen, lam and alef joined as one, meem.
    const std::vector<Letter> word = Laid("\u0633\u0644\u0627\u0645");
    // There is still one letter for each character typed, although the word has one glyph fewer.
    ASSERT_EQ(word.size(), 4U);
    EXPECT_TRUE(std::ranges::all_of(word, &Letter::shaped));
    EXPECT_EQ(GlyphCount(word), 3U);
    // The lam holds the joined glyph. The alef stays as a letter without glyph or width.
    EXPECT_TRUE(word[2].glyphs.empty());
    EXPECT_FLOAT_EQ(word[2].advance, 0.0f);
    // The seen that begins a word is not the one that stands alone.
    const std::vector<Letter> alone = Laid("\u0633");
    ASSERT_EQ(alone.front().glyphs.size(), 1U);
    EXPECT_NE(word.front().glyphs.front().glyph, alone.front().glyphs.front().glyph);
    EXPECT_GT(word.front().pen.x, word.back().pen.x);
}

TEST(ShapingTest, MarksAndVowelSignsSitWhereTheirScriptPutsThem) {
    // Devanagari ki: the vowel sign goes before the consonant it follows.
    const std::vector<Letter> ki = Laid("\u0915\u093F");
    ASSERT_EQ(GlyphCount(ki), 2U);
    // Both glyphs belong to the first letter, in the order they are drawn. The last check compares
    // with the consonant alone to show that the glyph in front is the sign.
    ASSERT_EQ(ki[0].glyphs.size(), 2U);
    EXPECT_LT(ki[0].glyphs[0].offset.x, ki[0].glyphs[1].offset.x);
    EXPECT_NE(ki[0].glyphs[0].glyph, Laid("\u0915")[0].glyphs[0].glyph);
    // Thai: a vowel above its consonant takes no room of its own.
    const std::vector<Letter> thai = Laid("\u0E01\u0E35");
    ASSERT_EQ(GlyphCount(thai), 2U);
    const float width = thai[0].advance + thai[1].advance;
    EXPECT_NEAR(width, Laid("\u0E01")[0].advance, 1e-5f);
}

TEST(ShapingTest, CharactersTheGameLacksComeFromTheFallbacksOrAsAQuestionMark) {
    // Chinese, Korean, an emoji: each a glyph of a fallback, drawn from its own field.
    for (const std::string_view name : {"\u674E", "\uD55C", "\U0001F600"}) {
        const std::vector<Letter> letters = Laid(name);
        ASSERT_EQ(GlyphCount(letters), 1U) << name;
        ASSERT_TRUE(letters[0].shaped) << name;
        const GlyphField& field = Font::Field(letters[0].glyphs[0].glyph);
        // Wider than its two margins, so there is something drawn in the field.
        EXPECT_GT(field.width, 2 * Font::kFieldSpread) << name;
        EXPECT_NE(field.distances, Font::Field(U'?').distances) << name;
        EXPECT_GT(letters[0].advance, 0.5f) << name;
    }
    // A character that no typeface here has keeps today's question mark.
    const std::vector<Letter> unknown = Laid("\U0010FFFD");
    ASSERT_EQ(unknown.size(), 1U);
    EXPECT_FALSE(unknown[0].shaped);
    // The letter keeps its own code point; it is Font::Field that answers with the question mark's
    // field.
    EXPECT_EQ(Font::Field(unknown[0].codePoint).distances, Font::Field(U'?').distances);
}

TEST_F(TextTest, ShapedNamesAreMeasuredAsTheyAreDrawn) {
    Show("- { name: Name, components: { Widget: { size: [150, 40] }, Text: { wrap: false } } }");
    const Ref<Text> text = Find<Text>("Name");
    text->SetPlain("\u674E\u674E\u674E\u674E\u674E\u674E\u674E\u674E");
    EXPECT_LE(text->Bounds().Size().x, 150);
    // The lower limit catches a measure that leaves shaped glyphs out, or a line shrunk more than
    // it needs.
    EXPECT_GT(text->Bounds().Size().x, 120);
    EXPECT_EQ(text->Reading(), "\u674E\u674E\u674E\u674E\u674E\u674E\u674E\u674E");
}

TEST_F(TextTest, TheCaretInANameThatReadsRightToLeftBeginsAtItsRight) {
    Show("- { name: Name, components: { Widget: { size: [400, 40] }, Text: { wrap: false } } }");
    const Ref<Text> text = Find<Text>("Name");
    text->SetPlain("\u05E9\u05E8\u05D4");
    const Rect bounds = text->Bounds();
    // Index 0 is the caret before the first letter, which is the right edge here; the index after
    // the last letter is the left edge.
    EXPECT_NEAR(text->CaretAt(0).Center().x, bounds.max.x, 0.5f);
    EXPECT_NEAR(text->CaretAt(text->Length()).Center().x, bounds.min.x, 0.5f);
    EXPECT_GT(text->CaretAt(1).Center().x, text->CaretAt(2).Center().x);
}

}  // namespace
}  // namespace tolvane::engine
