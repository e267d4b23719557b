#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/widgets/Picture.h"

namespace tolvane::engine {

/// A vertical gradient. In content: one colour, or [top, bottom].
struct Shade {
    Color top;
    Color bottom;
};

/// How a box looks. In content: the name of one of the theme's `boxes`, or a map that may start from one with
/// `like: NAME`. Measures are in the theme's units.
struct Skin {
    void Describe(Fields& fields);

    Shade fill;
    float radius = 0.0f;  ///< Held to half the shorter side, so a large one makes a pill or a circle.
    float outline = 0.0f;
    Color outlineColor = kBlack;
    float lip = 0.0f;  ///< The darker edge under the face, which a press flattens.
    Color lipColor = kBlack;
    float shadow = 0.0f;
    float gloss = 0.0f;  ///< The opacity of the light on its upper half.
    float blur = 0.0f;
};

/// How text looks. In content it is written like a Skin, from the theme's `texts`.
struct TextStyle {
    void Describe(Fields& fields);

    float size = 0.0f;  ///< In the theme's units.
    Shade fill;
    float outline = 0.0f;  ///< In ems, like the shadow.
    Color outlineColor = kBlack;
    float shadow = 0.0f;
};

/// content/theme.yaml: the one look that all screens share.
class Theme final : public Object {
public:
    /// The theme's units across the screen, whatever a canvas counts in.
    static constexpr float kWidth = 840.0f;

    Theme();
    static const Theme& Get() { return Runtime::Use<Theme>(); }
    void Describe(Fields& fields);

    /// What `<sprite=N>` shows; none for a number that the sheet does not have.
    const Picture& Sprite(int number) const;
    const TextStyle& DefaultText() const { return defaultText; }
    Asset<AudioClip> TapSound() const { return tapSound; }

private:
    std::map<int, Picture> sprites;
    TextStyle defaultText;
    Asset<AudioClip> tapSound;
};

template <>
struct Codec<Shade> {
    static void Read(const Node& node, Shade& value, Reader& reader);
};

template <>
struct Codec<Skin> {
    static void Read(const Node& node, Skin& value, Reader& reader);
};

template <>
struct Codec<TextStyle> {
    static void Read(const Node& node, TextStyle& value, Reader& reader);
};

}  // namespace tolvane::engine
