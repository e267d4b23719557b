#include "engine/widgets/text/Font.h"
#include "tests/engine/widgets/WidgetTest.h"

namespace tolvane::engine {
namespace {

using testing::ElementsAre;
using TextTest = WidgetTest;

TEST_F(TextTest, TagsStyleTheLettersUntilTheyClose) {
    std::vector<Letter> letters;
    ReadRichText(
        "a<size=130%><color=#FF0000>a<size=10>a</size></color><sprite=8></"
        "size><voffset=0.1em><cspace=0.5em>a",
        20, letters);
    ASSERT_EQ(letters.size(), 5U);
    EXPECT_FLOAT_EQ(letters[1].advance, letters[0].advance * 1.3f);
    EXPECT_FLOAT_EQ(letters[2].scale, 0.5f);
    EXPECT_EQ(letters[2].color, Color::Hex(0xFF0000));
    EXPECT_EQ(letters[3].sprite, 8);
    EXPECT_FLOAT_EQ(letters[3].scale, 1.3f);
    EXPECT_FALSE(letters[3].color);
    EXPECT_FLOAT_EQ(letters[4].advance, letters[0].advance + 0.5f);
    EXPECT_FLOAT_EQ(letters[4].rise, 0.1f);
}

TEST_F(TextTest, WhatIsNoTagOrComesFromOutsideShowsAsWritten) {
    Show("- { name: Words, components: { Text: ~ } }");
    const Ref<Text> text = Find<Text>("Words");
    for (const std::string odd : {"1 < 2 > 0", "<size=big>", "<sprite=-1>", "<b>", "Привет <", "<>"}) {
        text->Set(odd);
        EXPECT_EQ(text->Reading(), odd);
    }
    const std::string nickname = "<size=900%><lt><br>{0}";
    text->SetPlain(nickname);
    EXPECT_EQ(text->Reading(), nickname);
    text->Set("You<br>vs " + Verbatim(nickname));
    EXPECT_EQ(text->Reading(), "You vs " + nickname);
}

TEST_F(TextTest, TextShrinksRatherThanOverflowOrSplitAWord) {
    Show("- { name: Words, components: { Widget: { size: [150, 40] }, Text: ~ } }");
    const Ref<Text> text = Find<Text>("Words");
    for (const char* words : {"Unbelievable", "several short words to wrap", "<size=150%>Big<sprite=8>"}) {
        text->Set(words);
        EXPECT_LE(text->Bounds().Size().x, 150) << words;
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
    EXPECT_EQ(text->Reading(), "ab");
    Run(0.6s);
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
    constexpr float kLevelsPerPixel = 128.0f / Font::kFieldSpread;
    const GlyphField& bar = Font::Field(U'I');
    ASSERT_GT(bar.width, 2 * Font::kFieldSpread);
    const auto level = [](const GlyphField& field, int x, int y) {
        return static_cast<float>(field.distances.at(static_cast<std::size_t>(y * field.width + x)));
    };
    // Across the stem: straight slopes up to it from either side, out to the spread.
    const int middle = bar.height / 2;
    for (int x = 1; x < Font::kFieldSpread - 1; ++x) {  // Beyond the spread, it stops at nothing.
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
    for (int y = 0; y < ring.height / 2; ++y) {
        highest = std::max(highest, static_cast<int>(level(ring, centre, y)));
    }
    EXPECT_GT(highest, 170);
    EXPECT_TRUE(Font::Field(U' ').distances.empty());
}

}  // namespace
}  // namespace tolvane::engine
