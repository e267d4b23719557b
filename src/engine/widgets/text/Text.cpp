/*
 * Reads, lays out and paints a widget's text, doing the costly work only when it is asked for.
 * Measuring, caret and painting go through Settled, which keeps its result in the mutable
 * `setting` until the text or the room changes. Clearing `setting.room` marks the text as changed,
 * while a different room alone keeps the letters and only flows them again. Letters and pens are
 * in ems, and the chosen font size turns them into the widget's units.
 */
#include "engine/widgets/text/Text.h"

#include <ranges>

#include "engine/widgets/Canvas.h"
#include "engine/widgets/paint/Brush.h"
#include "engine/widgets/text/Font.h"
#include "engine/widgets/text/TextFlow.h"

namespace tolvane::engine {

namespace {

const RegisterComponents<Text> registered;

/// Text that does not fit is tried again this much smaller, down to about half its size.
constexpr float kShrinkStep = 0.95f;
constexpr int kMostShrinkSteps = 14;
/// The blank ems above the first line and below the last, which may stick out of the widget.
constexpr float kLeading = Font::kLineHeight - 1.0f;

}  // namespace

void Text::Describe(Fields& fields) {
    fields.Optional("key", key);
    fields.Optional("text", text);
    fields.Optional("rich", rich);
    fields.Optional("style", style);
    fields.Optional("size", size);
    fields.Optional("color", color);
    fields.Optional("align", align);
    fields.Optional("wrap", wrap);
    fields.Optional("fit", fit);
    // A missing size passes, since the style then supplies it. Settled divides by the font size,
    // so it must not be 0.
    fields.Check(size.value_or(1.0f) > 0.0f, "'size' has to be above 0");
}

void Text::OnLoad() {
    Graphic::OnLoad();
    // Has to be filled before the text is measured or painted, as Settled and Paint dereference it
    // unchecked.
    style = style.value_or(Theme::Get().DefaultText());
    // The key's text wins over a `text` given beside it. Emptying the key keeps a later load from
    // overwriting what was set since.
    if (key) {
        text = std::exchange(key, {}).Text();
    }
}

void Text::Store(std::string_view value, bool withTags) {
    if (text != value || rich != withTags) {
        text = value;
        rich = withTags;
        Invalidate();
    }
}

void Text::Invalidate() {
    setting.room.reset();
    if (fit != Fit::None && widget) {
        widget->MarkLayoutStale();
    }
}

// Along an axis where the widget takes its size from the text, room is endless; otherwise the text
// would be measured against its own earlier result.
Vec2 Text::Room() const {
    return {FitsAlong(fit, Orientation::Horizontal) ? kInfinity : widget->Width(),
            FitsAlong(fit, Orientation::Vertical) ? kInfinity : widget->Height()};
}

const Text::Setting& Text::Settled() const {
    const Vec2 room = Room();
    if (setting.room == room) {
        return setting;
    }
    const float themeSize = size.value_or(style->size);
    // Tags are read against the size before the canvas scale, so at size 40 `<size=20>` means half
    // an em whatever the scale.
    if (!setting.room && rich) {
        ReadRichText(text, themeSize, setting.letters);
    } else if (!setting.room) {
        ReadPlainText(text, setting.letters);
    }
    const Ref<Canvas> canvas = widget->GetCanvas();
    float fontSize = themeSize * (canvas ? canvas->ThemeScale() : 1.0f);
    // Each step only sets the pens anew, so the letters can be flowed repeatedly. From 40 it tries
    // 38, then 36.1, and the last step is accepted even if the text still sticks out.
    for (int step = 0;; ++step, fontSize *= kShrinkStep) {
        const Vec2 ems = room / fontSize;
        const TextBlock block = FlowLetters(setting.letters, wrap ? ems.x : kInfinity, align.Center().x);
        // Leaving out the leading lets a single line at scale 1 count as 1 em high, so a widget 40
        // high holds it at size 40.
        const bool fits = block.size.x <= ems.x && block.size.y - kLeading <= ems.y;
        // Endless height is for long texts, where one long word should not shrink all the rest.
        if ((fits && (!block.splitsWord || ems.y == kInfinity)) || step == kMostShrinkSteps) {
            setting.room = room;
            setting.fontSize = fontSize;
            setting.size = block.size * fontSize;
            return setting;
        }
    }
}

int Text::Length() const {
    return static_cast<int>(Settled().letters.size());
}

std::string Text::Reading() const {
    std::string reading;
    for (const Letter& letter : Settled().letters | std::views::take(std::max(visibleCharacters, 0))) {
        if (!letter.IsBlank() && letter.sprite < 0) {
            AppendCodePoint(reading, letter.codePoint);
        } else if (letter.IsBlank() && !reading.empty() && !reading.ends_with(' ')) {
            reading += ' ';
        }
    }
    // On an empty or blank reading find_last_not_of answers npos, and adding 1 wraps it to 0,
    // which gives an empty string.
    return reading.substr(0, reading.find_last_not_of(' ') + 1);
}

Rect Text::Bounds() const {
    const Vec2 blockSize = Settled().size;
    return Rect{{}, blockSize}.Moved(widget->Area().At(align.Center()) - Scale(blockSize, align.Center()));
}

Rect Text::CaretAt(int index) const {
    const auto& [letters, room, fontSize, blockSize] = Settled();
    const Vec2 height{0.0f, fontSize};
    if (letters.empty()) {
        return Rect::Around(Bounds().Center(), height);
    }
    const Letter& letter = letters[std::clamp(index, 0, Length() - 1)];
    // A letter that reads right to left begins at its right.
    const bool atItsEnd = (index < Length()) == (letter.level % 2 == 1);
    // Before a letter the caret stands at its left, or at its right if it reads right to left;
    // past the last letter the sides swap.
    const Vec2 middle = letter.pen + Vec2{atItsEnd ? letter.advance : 0.0f, Font::kCapHeight / 2};
    return Rect::Around(Bounds().At({0.0f, 1.0f}) + middle * fontSize, height);
}

void Text::Arrange() {
    if (fit != Fit::None) {
        widget->FitTo(fit, Settled().size);
    }
}

void Text::Paint(const Brush& brush) const {
    // Length settles the text first, so `setting` can be read directly below. Hidden letters are
    // laid out too, so revealing them moves nothing.
    const auto shown = static_cast<std::size_t>(std::clamp(visibleCharacters, 0, Length()));
    if (Brush tinted = brush; shown > 0 && color.a > 0.0f) {
        tinted.tint = brush.tint * color;
        tinted.PaintLetters(std::span(setting.letters).first(shown), Bounds().At({0.0f, 1.0f}),
                            setting.fontSize, *style);
    }
}

Tween TextTweens::Reveal(Seconds duration) const {
    target.visibleCharacters = 0;
    const auto show = [](Text& text, float share) {
        // At the end it sets kAllVisible rather than the length, so a longer text set later also
        // shows in full. With 10 letters, a share of 0.55 shows 5.
        text.visibleCharacters =
            share < 1.0f ? FloorToInt(share * static_cast<float>(text.Length())) : Text::kAllVisible;
    };
    return Property([](Text&) { return 0.0f; }, show, 1.0f, duration);
}

}  // namespace tolvane::engine
