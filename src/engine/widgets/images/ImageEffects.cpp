/*
 * Effects that change how a widget is painted, without painting anything themselves. The gradient
 * and the gleam measure the widget along an axis and return brushes limited to bands across it,
 * the corner cut returns a half plane, and greying alters the brush it is handed. The gleam keeps
 * only its start time and works out its place from the real clock whenever it is asked.
 */
#include "engine/widgets/images/ImageEffects.h"

#include "engine/widgets/paint/Brush.h"

namespace tolvane::engine {

namespace {

const RegisterComponents<ImageGradient, Shine, GreyOut, CornerCut> registered;

/// Further, in a widget's units, than any shadow reaches beyond it.
constexpr float kOverhang = 1000.0f;
constexpr Vec2 kShineDirection{0.91f, -0.41f};
/// Half the gleam's width, as a share of the way it sweeps.
constexpr float kShineReach = 0.2f;
constexpr float kShineStrength = 0.45f;

}  // namespace

void ImageGradient::Describe(Fields& fields) {
    fields.Optional("from", from);
    fields.Optional("to", to);
    fields.Optional("orientation", orientation);
    fields.Optional("offset", offset);
    fields.Optional("blend", blend);
}

std::array<Brush, 3> ImageGradient::Bands(const Brush& brush) const {
    const Vec2 axis = WithAlong({}, orientation, 1.0f);
    const auto at = [&](float share) { return Dot(widget->Area().At({share, share}), axis); };
    // With an offset of 0.5 and a blend of 0.5 the mix runs from 0.25 to 0.75 of the way.
    const float start = at(offset - blend / 2);
    const float end = at(offset + blend / 2);
    // Neighbouring bands meet at the same edge with the same colour, so the colour runs on without
    // a step.
    return {brush.Band(axis, at(0.0f) - kOverhang, start, from, from), brush.Band(axis, start, end, from, to),
            brush.Band(axis, end, at(1.0f) + kOverhang, to, to)};
}

void Shine::Describe(Fields& fields) {
    fields.Optional("loop", loop);
    fields.Optional("duration", duration);
    fields.Optional("pause", pause);
    // Progress divides by the duration, and repeats over duration and pause together.
    fields.Check(duration > 0s && pause >= 0s, "'duration' has to be above 0, and 'pause' not below");
}

void Shine::OnEnable() {
    if (loop) {
        Play();
    }
}

float Shine::Progress() const {
    if (!startTime) {
        return 1.0f;
    }
    const auto elapsed = static_cast<float>(Clock::RealNow() - *startTime);
    // Values of 1 and more mean that no gleam shows, which makes the pause. With the defaults a
    // loop lasts 2 s: after 2.5 s it is 0.5 s in, at 0.83, and from 0.6 s on it rests.
    return (loop ? Repeat(elapsed, (duration + pause).count()) : elapsed) / duration.count();
}

std::array<Brush, 2> Shine::Bands(const Brush& brush) const {
    const float first = Dot(widget->Area().At({0.0f, 1.0f}), kShineDirection);
    const float last = Dot(widget->Area().At({1.0f, 0.0f}), kShineDirection);
    const float reach = (last - first) * kShineReach;
    // At 0 the gleam's front edge just touches the top left corner, and at 1 its back edge just
    // leaves the bottom right one.
    const float middle = Lerp(first - reach, last + reach, Progress());
    Brush glowing = brush;
    glowing.glows = true;
    const Color dark = kWhite.WithAlpha(0.0f);
    const Color bright = kWhite.WithAlpha(kShineStrength);
    return {glowing.Band(kShineDirection, middle - reach, middle, dark, bright),
            glowing.Band(kShineDirection, middle, middle + reach, bright, dark)};
}

void GreyOut::Prepare(Brush& brush) const {
    brush.grey = 1.0f;
}

void CornerCut::Describe(Fields& fields) {
    fields.Optional("corner", corner);
    fields.Optional("size", size);
}

HalfPlane CornerCut::Edge() const {
    const bool left = corner == Corner::TopLeft || corner == Corner::BottomLeft;
    const bool bottom = corner == Corner::BottomLeft || corner == Corner::BottomRight;
    const Vec2 inward{left ? 1.0f : -1.0f, bottom ? 1.0f : -1.0f};
    const Vec2 tip = widget->Area().At((Vec2{1.0f, 1.0f} - inward) / 2);
    // The sizes swap places to set the normal square to the edge: at the bottom right a size of
    // (30, 10) has an edge along (30, 10) and a normal along (-10, 30).
    return HalfPlane::Through(tip + Vec2{inward.x * size.x, 0.0f},
                              Scale(inward, {size.y, size.x}).Normalized());
}

}  // namespace tolvane::engine
