#pragma once

#include "engine/scene/Localization.h"
#include "engine/widgets/Theme.h"
#include "engine/widgets/WidgetPart.h"
#include "engine/widgets/text/RichText.h"

namespace tolvane::engine {

class TextTweens;

/// Text in a widget. It wraps, and shrinks where it would not fit otherwise.
class Text final : public Graphic {
public:
    using Tweens = TextTweens;

    static constexpr int kAllVisible = std::numeric_limits<int>::max();

    void Describe(Fields& fields) override;

    const std::string& Get() const { return text; }
    /// With tags; see ReadRichText. Pass any part that comes from outside through Verbatim.
    void Set(std::string_view value) { Store(value, true); }
    /// Shown exactly as written: for nicknames and fetched documents.
    void SetPlain(std::string_view value) { Store(value, false); }

    /// In characters and sprites, without the tags.
    int Length() const;
    /// What a player would read out: no tags or sprites, and only the visible characters.
    std::string Reading() const;
    /// Around the letters, in the widget's space.
    Rect Bounds() const;
    /// The line of no width before the letter at `index`, or after the last, in the widget's space.
    Rect CaretAt(int index) const;
    /// What the letters are set in, in the widget's units, after any shrinking to fit.
    float FontSize() const { return Settled().fontSize; }

    void Arrange() override;
    void Paint(const Brush& brush) const override;

    int visibleCharacters = kAllVisible;

private:
    /// The letters as they lie in a widget of one size.
    struct Setting {
        std::vector<Letter> letters;
        std::optional<Vec2> room;  ///< None when the text has changed since.
        float fontSize = 0.0f;     ///< In the widget's units.
        Vec2 size;
    };

    void OnLoad() override;
    void OnParentChanged() override { Invalidate(); }
    void Store(std::string_view value, bool withTags);
    void Invalidate();
    const Setting& Settled() const;
    Vec2 Room() const;

    std::string text;
    TextKey key;  ///< Replaced by its text at load.
    bool rich = true;
    std::optional<TextStyle> style;
    std::optional<float> size;
    Anchors align;
    bool wrap = true;
    Fit fit = Fit::None;
    mutable Setting setting;
};

class TextTweens : public GraphicTweens<Text> {
public:
    using GraphicTweens::GraphicTweens;

    /// Types it out, from no character to all. It shows none until the tween begins.
    Tween Reveal(Seconds duration) const;
};

}  // namespace tolvane::engine
