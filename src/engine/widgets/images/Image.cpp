/*
 * Paints a widget's box, picture or both in layers that each narrow the brush. Paint tints it and
 * splits it into bands for a gradient, then for a passing gleam. Every band goes through the fill,
 * which cuts the brush to the part that shows, and then to the shape, which paints the box and the
 * picture over it. The effects are looked up on the entity at each paint, so switching one off
 * shows at the next.
 */
#include "engine/widgets/images/Image.h"

#include "engine/widgets/images/ImageEffects.h"
#include "engine/widgets/paint/Brush.h"

namespace tolvane::engine {

namespace {

const RegisterComponents<Image> registered;

template <class Effect>
const Effect* EnabledEffect(const Entity& entity) {
    const Effect* effect = entity.Get<Effect>().Get();
    return effect && effect->IsEnabled() ? effect : nullptr;
}

/// The slice between two shares of a turn from twelve o'clock, at most half a turn apart.
Brush Slice(const Brush& brush, Vec2 center, float from, float to, bool clockwise) {
    // The way the sweep moves on at a share of a turn, square to the hand there: at 0 clockwise it
    // is (1, 0).
    const auto onward = [clockwise](float share) {
        const float angle = share * 2 * kPi;
        return Vec2{clockwise ? std::cos(angle) : -std::cos(angle), -std::sin(angle)};
    };
    // Keeps what lies past `from` and short of `to`. For 0 to 0.25 clockwise the normals are (1,
    // 0) and (0, 1), which leaves the upper right quarter.
    return brush.Cut(HalfPlane::Through(center, onward(from))).Cut(HalfPlane::Through(center, -onward(to)));
}

}  // namespace

void Image::Describe(Fields& fields) {
    fields.Optional("style", style);
    fields.Optional("picture", picture);
    fields.Optional("forPictures", forPictures);
    fields.Optional("padding", padding);
    fields.Optional("color", color);
    fields.Optional("fillFrom", fillFrom);
    fields.Optional("fillAmount", fillAmount);
    fields.Optional("hole", hole);
    fields.Optional("blocksTouches", blocksTouches);
}

void Image::OnLoad() {
    Graphic::OnLoad();
    // Without this, an image described with only a picture would get a plain box behind it and
    // block touches.
    forPictures = forPictures || picture;
}

void Image::SetPicture(const Picture& value) {
    picture = value;
    forPictures = true;
}

void Image::Paint(const Brush& brush) const {
    const Rect& area = widget->Area();
    // A hole paints outside its own area, so it is not skipped when the brush does not see that
    // area.
    if (color.a <= 0.0f || fillAmount <= 0.0f || !(hole || brush.Sees(area))) {
        return;
    }
    Brush tinted = brush;
    tinted.tint = brush.tint * color;
    if (const auto* gradient = EnabledEffect<ImageGradient>(*entity)) {
        for (const Brush& band : gradient->Bands(tinted)) {
            PaintFilled(band);
        }
    } else {
        PaintFilled(tinted);
    }
    if (const auto* shine = EnabledEffect<Shine>(*entity); shine && shine->IsPassing()) {
        for (const Brush& band : shine->Bands(tinted)) {
            PaintFilled(band);
        }
    }
}

void Image::PaintFilled(const Brush& brush) const {
    const Rect& area = widget->Area();
    if (fillAmount >= 1.0f) {
        PaintShape(brush);
    } else if (fillFrom == FillFrom::Clockwise || fillFrom == FillFrom::Anticlockwise) {
        // At most half a turn at a time: 0.75 becomes 0 to 0.5 and 0.5 to 0.75. Cut in one go, it
        // would leave only a quarter.
        for (float from = 0.0f; from < fillAmount; from += 0.5f) {
            const float to = std::min(from + 0.5f, fillAmount);
            PaintShape(Slice(brush, area.Center(), from, to, fillFrom == FillFrom::Clockwise));
        }
    } else {
        const bool fromMin = fillFrom == FillFrom::Left || fillFrom == FillFrom::Bottom;
        const Vec2 axis = fillFrom == FillFrom::Left || fillFrom == FillFrom::Right ? Vec2{1, 0} : Vec2{0, 1};
        // Only the coordinate along the axis counts. From the right with 0.25, an area from x 0 to
        // 100 is cut at 75, and the side towards greater x stays.
        const Vec2 end = Lerp(area.min, area.max, fromMin ? fillAmount : 1.0f - fillAmount);
        PaintShape(brush.Cut(HalfPlane::Through(end, fromMin ? -axis : axis)));
    }
}

void Image::PaintShape(const Brush& brush) const {
    const Rect& area = widget->Area();
    Skin skin = style.value_or(Skin{});
    skin.radius *= cornerScale;
    if (hole) {
        brush.PaintAround(area, skin);
    } else if (const auto* cut = EnabledEffect<CornerCut>(*entity)) {
        // A cut corner brings a box even to a bare picture, in the default skin if there is no
        // style.
        brush.PaintCutBox(area, skin, cut->Edge());
    } else if (style || !forPictures) {
        brush.PaintBox(area, skin);
    }
    if (picture) {
        const Margins free{padding.bottomLeft * brush.themeScale, padding.topRight * brush.themeScale};
        brush.PaintPicture(free.Inside(area), picture);
    }
}

Tween ImageTweens::Fill(float to, Seconds duration) const {
    return Property(
        &Image::fillAmount, [](Image& image, float amount) { image.fillAmount = amount; }, to, duration);
}

}  // namespace tolvane::engine
