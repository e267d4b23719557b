#pragma once

#include "engine/widgets/Theme.h"
#include "engine/widgets/WidgetPart.h"

namespace tolvane::engine {

class ImageTweens;

/// Where the part of an image that `fillAmount` shows sets out from.
enum class FillFrom { Left, Right, Bottom, Top, Clockwise, Anticlockwise };

/// A box in a style of the theme, a picture, or a picture on a box. With neither it is a plain rectangle of
/// its colour. Boxes and rectangles block touches, and bare pictures do not, unless `blocksTouches` says
/// otherwise.
class Image final : public Graphic {
public:
    using Tweens = ImageTweens;

    void Describe(Fields& fields) override;

    const Picture& GetPicture() const { return picture; }
    /// From then on it shows nothing while its picture is none, rather than a plain rectangle.
    void SetPicture(const Picture& value);

    void Paint(const Brush& brush) const override;
    bool BlocksTouches() const override { return blocksTouches.value_or(style || !forPictures); }

    std::optional<Skin> style;
    std::optional<bool> blocksTouches;
    FillFrom fillFrom = FillFrom::Left;
    float fillAmount = 1.0f;
    float cornerScale = 1.0f;  ///< Multiplies the style's radius.
    bool hole = false;         ///< Paints the whole screen but for its own box, as a spotlight.

private:
    void OnLoad() override;
    void PaintFilled(const Brush& brush) const;
    void PaintShape(const Brush& brush) const;

    Picture picture;
    Margins padding;  ///< Around the picture, in the theme's units.
    bool forPictures = false;
};

class ImageTweens : public GraphicTweens<Image> {
public:
    using GraphicTweens::GraphicTweens;

    Tween Fill(float to, Seconds duration) const;
};

}  // namespace tolvane::engine
