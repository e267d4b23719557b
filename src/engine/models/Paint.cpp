/*
 * Turns content nodes into a ramp of two colours. Parsing tries literal colours first and only
 * then the palette file, whose entries go through the literal parser alone, so they can't name one
 * another.
 */
#include "engine/models/Paint.h"

#include "engine/scene/Content.h"

namespace tolvane::engine {

namespace {

constexpr float kRampSpread = 0.07f;

std::optional<Paint> ParseColors(const Node& node) {
    if (node.IsList() && node.items.size() == 2) {
        const std::optional<Color> low = Color::Parse(node.items[0].text);
        const std::optional<Color> high = Color::Parse(node.items[1].text);
        return low && high ? std::optional(Paint{*low, *high}) : std::nullopt;
    }
    const std::optional<Color> color = Color::Parse(node.text);
    return color ? std::optional(Paint::Of(*color)) : std::nullopt;
}

const Node& PaletteFile() {
    return Content::File("palette.yaml");
}

const ContentCheck paletteCheck([] {
    Reader reader;
    for (const Node& entry : PaletteFile().items) {
        reader.Expect(ParseColors(entry).has_value(), entry, "RRGGBB, or a pair of them");
    }
    reader.Finish();
});

}  // namespace

std::optional<Paint> Paint::Named(std::string_view name) {
    const Node* entry = PaletteFile().Find(name);
    std::optional<Paint> paint = entry ? ParseColors(*entry) : std::nullopt;
    if (paint) {
        paint->name = name;
    }
    return paint;
}

Paint Paint::Of(Color color) {
    // A channel of 0.5 becomes 0.465 at the foot and 0.535 at the top; alpha is carried over
    // unscaled.
    return {(color * (1.0f - kRampSpread)).WithAlpha(color.a),
            (color * (1.0f + kRampSpread)).WithAlpha(color.a)};
}

void Codec<Paint>::Read(const Node& node, Paint& paint, Reader& reader) {
    std::optional<Paint> found = ParseColors(node);
    if (!found && node.IsList() && node.items.size() == 2) {
        std::array<Paint, 2> ends;
        ReadValue(node, ends, reader);
        // A pair with a name in it gets here. Each end is a whole ramp, so its middle stands for
        // it; for a plain colour that is the colour itself, as 0.93 and 1.07 average to 1.
        found = Paint{ends[0].Middle(), ends[1].Middle()};
    } else if (!found) {
        found = Paint::Named(node.text);
    }
    // On failure the caller's paint stays as it was.
    if (reader.Expect(found.has_value(), node, "a name from the palette, RRGGBB, or a pair of those")) {
        paint = found.value_or(paint);
    }
}

}  // namespace tolvane::engine
