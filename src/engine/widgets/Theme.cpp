/*
 * Loads the shared look from one file and reads the skins and text styles that content names or
 * extends. A style is filled from the far end of its `like` chain: each base is read into the same
 * object first, and the node nearer to the start then overwrites the fields it gives. The theme's
 * own styles pass through the same codecs.
 */
#include "engine/widgets/Theme.h"

namespace tolvane::engine {

namespace {

constexpr std::string_view kFile = "theme.yaml";
constexpr std::string_view kBoxes = "boxes";
constexpr std::string_view kTexts = "texts";
/// A longer chain of `like` is taken for a circle.
constexpr int kMostAncestors = 8;

template <class Style>
void ReadStyle(std::string_view section, const Node& node, Style& style, Reader& reader, int depth = 0) {
    if (const Node* name = node.IsScalar() ? &node : node.Find("like")) {
        // The base is taken from the file's nodes and not from the Theme, so styles can be read
        // while the Theme is still being constructed.
        const Node* styles = Content::File(kFile).Find(section);
        const Node* base = styles ? styles->Find(name->text) : nullptr;
        if (!base) {
            reader.Error(*name, Concat("there is no '", name->text, "' among the ", section, " of ", kFile));
        } else if (reader.Expect(depth < kMostAncestors, *name, "a style that is not like itself")) {
            ReadStyle(section, *base, style, reader, depth + 1);
        }
    }
    if (!node.IsScalar()) {
        ReadFields fields(node, reader);
        fields.Skip("like");
        style.Describe(fields);
        fields.Finish();
    }
}

template <class Value>
void ReadOrThrow(const Node& node, Value& value) {
    Reader reader;
    ReadValue(node, value, reader);
    reader.Finish();
}

const ContentCheck check([] { Theme::Get(); });

}  // namespace

void Skin::Describe(Fields& fields) {
    fields.Optional("fill", fill);
    fields.Optional("radius", radius);
    fields.Optional("outline", outline);
    fields.Optional("outlineColor", outlineColor);
    fields.Optional("lip", lip);
    fields.Optional("lipColor", lipColor);
    fields.Optional("shadow", shadow);
    fields.Optional("gloss", gloss);
    fields.Optional("blur", blur);
}

void TextStyle::Describe(Fields& fields) {
    fields.Optional("size", size);
    fields.Optional("fill", fill);
    fields.Optional("outline", outline);
    fields.Optional("outlineColor", outlineColor);
    fields.Optional("shadow", shadow);
    // The size starts at 0, so this finds a style for which neither it nor its base gives one. A
    // base is described on its own first, so it needs a size even if the style built on it has
    // one.
    fields.Check(size > 0.0f, "a text style needs a size, or `like` another");
}

Theme::Theme() {
    ReadOrThrow(Content::File(kFile), *this);
}

void Theme::Describe(Fields& fields) {
    // Styles are looked up in the file by name; reading them all here finds mistakes in unused ones too.
    std::map<std::string, Skin> boxes;
    std::map<std::string, TextStyle> texts;
    fields.Required(kBoxes, boxes);
    fields.Required(kTexts, texts);
    fields.Required("defaultText", defaultText);
    fields.Required("sprites", sprites);
    fields.Required("tapSound", tapSound);
}

const Picture& Theme::Sprite(int number) const {
    // Static because a reference to it is returned and must outlive the call.
    static const Picture kNone;
    const auto found = sprites.find(number);
    return found == sprites.end() ? kNone : found->second;
}

void Codec<Shade>::Read(const Node& node, Shade& value, Reader& reader) {
    if (std::array<Color, 2> colors; node.IsList()) {
        ReadValue(node, colors, reader);
        value = {colors[0], colors[1]};
    } else {
        ReadValue(node, value.top, reader);
        // Replaces whatever bottom the value came with, so a single colour gives a flat fill even
        // over an inherited gradient.
        value.bottom = value.top;
    }
}

void Codec<Skin>::Read(const Node& node, Skin& value, Reader& reader) {
    ReadStyle(kBoxes, node, value, reader);
}

void Codec<TextStyle>::Read(const Node& node, TextStyle& value, Reader& reader) {
    ReadStyle(kTexts, node, value, reader);
}

}  // namespace tolvane::engine
