/*
 * Turns boxes, pictures and letters into small convex polygons, cuts them and adds them to a mesh
 * together with a fill, a texture and a clip box. Whatever is painted ends in PaintQuad, which
 * trims the quad in the widget's own units and lets VertexAt place and colour the corners that
 * remain. Edges are not made of triangles: each vertex carries a Coverage, and a pixel's strength
 * is its peak less slope times the field's distance from middle, clamped to 0 to 1. Painting
 * leaves the brush as it is, and only Place, Sink and ClipTo change its placement and clip. Place
 * must come before the other two, which read the placement that it sets.
 */
#include "engine/widgets/paint/Brush.h"

#include <bit>

#include "engine/render/Renderer.h"
#include "engine/widgets/paint/PictureBitmap.h"
#include "engine/widgets/text/Font.h"

namespace tolvane::engine {

namespace {

/// Icons are drawn at the next power of two of their size on screen, within these pixels.
constexpr int kSmallestIcon = 32;
constexpr int kSmallestModel = 128;
constexpr int kLargestIcon = 512;
constexpr Rect kWholeTexture{{0.0f, 0.0f}, {1.0f, 1.0f}};
constexpr Color kShadowColor{0.02f, 0.03f, 0.12f, 0.4f};
/// The share of a face's height that its gloss covers, and the theme units that the gloss keeps from the
/// edge.
constexpr float kGlossHeight = 0.5f;
constexpr float kGlossInset = 3.0f;
/// How far a glyph's field reaches beyond its edge, in ems.
constexpr float kFieldReach = static_cast<float>(Font::kFieldSpread) / Font::kFieldEm;
/// A plain quad of more pixels than this is worth a draw call of its own, with a shader that neither works
/// out an edge nor blends when it can.
constexpr float kLargePixels = 120000.0f;
/// A hollow shape's hole of more pixels than this is worth the triangles that go round it.
constexpr float kHolePixels = 2048.0f;
/// Far enough, in pixels, to pass the edge of any screen.
constexpr float kBeyondScreen = 10000.0f;

/// A convex outline that can be cut down.
struct Polygon {
    // Four corners and one more for each of six cuts make ten. The other two are the room that
    // KeepBeyond asks for before each step.
    static constexpr std::size_t kMostPoints = 12;

    // Walks round the outline, keeps the corners on or beyond the line and adds a point wherever a
    // side crosses it. When no corner lies beyond, the polygon ends up with no points.
    void KeepBeyond(const HalfPlane& plane) {
        const Polygon whole = std::exchange(*this, {});
        // One step can write two points, a corner and a crossing, so it runs only while both still
        // fit in the array.
        for (std::size_t i = 0; i < whole.count && count + 2 <= kMostPoints; ++i) {
            const Vec2 from = whole.points[i];
            const Vec2 to = whole.points[(i + 1) % whole.count];
            const float fromSide = plane.Beyond(from);
            const float toSide = plane.Beyond(to);
            if (fromSide >= 0.0f) {
                points[count++] = from;
            }
            if ((fromSide >= 0.0f) != (toSide >= 0.0f)) {
                // The two distances differ in sign here, so the divisor is not zero. With 3 at one
                // end and -1 at the other, the crossing lies 3 / 4 of the way along.
                points[count++] = Lerp(from, to, fromSide / (fromSide - toSide));
            }
        }
    }

    std::array<Vec2, kMostPoints> points;
    std::size_t count = 0;
};

// Adding a half before cutting off the fraction rounds to the nearest step: 0.5 gives 128, and
// anything above 1 gives 255.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(TruncateToInt(Clamp01(channel) * 255.0f + 0.5f));
}

float ShorterSide(const Rect& area) {
    return std::min(area.Size().x, area.Size().y);
}

}  // namespace

Brush::Brush(Renderer& renderer, Atlas& atlas, WidgetMesh& mesh, Rect screen)
    : renderer(&renderer), atlas(&atlas), mesh(&mesh), clip(screen) {}

// Starts a widget. The sink is cleared, so that a child does not flatten its own lip because its
// parent is pressed, but the shift stays, so that the child still moves down with the parent.
void Brush::Place(const Affine& toScreen) {
    sink = 0.0f;
    placement = toScreen;
    // The longer of the two axes decides: where a unit covers 2 pixels along x and 1 along y, a
    // pixel counts as 0.5 units. The lower limit avoids a division by zero for a widget scaled to
    // nothing.
    pixel = 1.0f / std::max({toScreen.x.XY().Length(), toScreen.y.XY().Length(), kShortestVector});
}

void Brush::Sink(float depth) {
    sink = depth;
    // The y axis of the placement is one unit upwards in pixels, so this moves things down the
    // widget's own way even if it is turned. Shifts from parents and children add up, whereas the
    // sink is replaced.
    shift -= placement.y.XY() * depth * themeScale;
}

bool Brush::Sees(const Rect& area) const {
    return !OnScreen(area).Within(clip).IsEmpty();
}

void Brush::ClipTo(const Rect& area) {
    // The clip can only shrink, so a child cannot paint outside what its parent has left it.
    clip = clip.Within(OnScreen(area));
}

Brush Brush::Cut(HalfPlane plane) const {
    Brush cut = *this;
    // Cuts are kept in the widget's units and so belong to the current placement. A cut too many
    // makes at() throw instead of writing past the array.
    cut.cuts.at(cut.cutCount++) = plane;
    return cut;
}

Brush Brush::Band(Vec2 axis, float from, float to, Color fromColor, Color toColor) const {
    // The second line faces the other way, so that what remains has from <= Dot(point, axis) <=
    // to.
    Brush band = Cut({axis, from}).Cut({-axis, -to});
    const float width = std::max(to - from, kShortestVector);
    // Scaled so that ramp.Beyond() gives the share of the way across: for a band from 10 to 30, a
    // point at 20 gets 20 / 20 - 10 / 20 = 0.5. The limit on the width keeps an empty band from
    // dividing by zero. A band cut from another band keeps both pairs of cuts, but only the newer
    // ramp.
    band.ramp = {axis / width, from / width};
    band.rampFrom = fromColor;
    band.rampTo = toColor;
    return band;
}

void Brush::PaintBox(Rect area, const Skin& skin) const {
    // Sink has moved the whole box down, so its bottom is raised by as much and seems to stand
    // still while the top comes down. With a lip of 6 and a sink of 4, the bottom rises by 4 and 2
    // of the lip still show. Once the lip is flat, any further sink moves the bottom too.
    area.min.y += std::min(sink, skin.lip) * themeScale;
    if (area.IsEmpty()) {
        return;
    }
    const float radius = std::min(skin.radius * themeScale, ShorterSide(area) / 2);
    const float outline = std::min(skin.outline * themeScale, ShorterSide(area) / 2);
    if (glows) {
        // Light is added once, however many layers the box has.
        const Color light = kWhite.WithAlpha(skin.fill.top.a);
        PaintRounded({.area = area.Inset(outline), .radius = radius - outline}, light, light);
        return;
    }
    // The shadow is as soft as it is deep. It may be hollow because the box is painted over its
    // middle.
    if (const float shadow = skin.shadow * themeScale; shadow > 0.0f) {
        const Rounded shape{
            .area = area.Moved({0.0f, -shadow}), .radius = radius, .blur = shadow, .hollow = true};
        PaintRounded(shape, kShadowColor, kShadowColor);
    }
    // The fill ends under the middle of the outline, so that no seam shows between them.
    PaintFace(area.Inset(outline / 2), radius - outline / 2, skin);
    if (outline > 0.0f) {
        PaintRounded({.area = area, .radius = radius, .ring = outline, .hollow = true}, skin.outlineColor,
                     skin.outlineColor);
    }
}

// Expects an area that already ends under the middle of the outline. Half the outline will
// therefore cover the area's rim, and the lip and the gloss are measured from where that half
// ends.
void Brush::PaintFace(const Rect& area, float radius, const Skin& skin) const {
    const float hidden = skin.outline * themeScale / 2;
    Rect face = area;
    if (skin.lip > 0.0f) {
        // With an outline of 4, a lip of 6, a sink of 2 and a scale of 1, the face starts 2 + 4 =
        // 6 above the area's bottom. It never loses more than half the height.
        face.min.y += std::min(hidden + std::max(skin.lip - sink, 0.0f) * themeScale, area.Size().y / 2);
        // The lip goes on for two radii above the face's bottom edge, so that its colour fills the
        // gaps beside the face's round lower corners.
        const Rect lip{area.min, {area.max.x, std::min(face.min.y + 2 * radius, area.max.y)}};
        PaintRounded({.area = lip, .radius = radius}, skin.lipColor, skin.lipColor);
    }
    PaintRounded({.area = face, .radius = radius, .blur = skin.blur * themeScale}, skin.fill.top,
                 skin.fill.bottom);
    if (skin.gloss > 0.0f) {
        const float inset = hidden + kGlossInset * themeScale;
        const Rect gloss{{face.min.x + inset, face.At({0.0f, 1.0f - kGlossHeight}).y}, face.Inset(inset).max};
        // The radius may fall below zero here. PaintRounded then still uses a reach of at least
        // one feather, which gives nearly square corners.
        PaintRounded({.area = gloss, .radius = radius - inset}, kWhite.WithAlpha(skin.gloss),
                     kWhite.WithAlpha(skin.gloss / 4));
    }
}

// Paints a rounded box, a ring just inside its edge, or the inverse of either, with a soft edge
// that straddles the shape's true edge. Lengths are turned into multiples of `reach`, the width of
// the rim in which the field changes.
void Brush::PaintRounded(const Rounded& shape, Color top, Color bottom) const {
    if (shape.area.IsEmpty() || top.a + bottom.a <= 0.0f) {
        return;
    }
    // An edge is at least one pixel soft, which is what smooths it when no blur is asked for.
    const float feather = std::max(shape.blur, pixel);
    // Grown by half the feather, so that coverage is 0 on the outer rim, a half on the area's own
    // edge and 1 half a feather inside it.
    const Rect outer = shape.area.Inset(-feather / 2);
    const float depth = shape.ring + feather;
    // The rim must be wide enough for the round corner and for the whole ring, or the ring's inner
    // edge would be lost in the middle where the field stays at 1. It cannot exceed half the
    // shorter side, where opposite rims meet.
    const float reach = std::min(std::max(shape.radius + feather / 2, depth), ShorterSide(outer) / 2);

    // The field falls from 1 where the corners begin to 0 on the rim, one reach further out.
    const float slope = reach / feather;
    // A ring has its full strength halfway into its depth and fades both ways. A ring of 4 with a
    // feather of 1 has a depth of 5 and a peak of 2.5, so its coverage is a half at 0.5 and at 4.5
    // from the outer rim. Without a ring the middle is 1 and the coverage only rises inwards.
    const float middle = shape.ring > 0.0f ? depth / 2 / reach : 1.0f;
    const float peak = middle * slope;
    const Vec2 centre = outer.Center();
    const Ink ink{
        .top = top,
        .bottom = bottom,
        .shaded = shape.area,
        .coverage = shape.inverted ? Coverage{middle, -slope, 1.0f - peak} : Coverage{middle, slope, peak},
        .fill = Fill::shape,
        .straight = (outer.Size() / 2 - Vec2{reach, reach}) / reach};
    const auto paint = [&](const Rect& part) {
        // Positions are measured from the centre of the whole shape, not of the part, so the field
        // runs on without a break from one strip to the next.
        PaintQuad(part, {(part.min - centre) / reach, (part.max - centre) / reach}, ink);
    };

    // One quad serves a small shape. A large one leaves out its hole, or has its middle drawn plain.
    const Rect inner = outer.Inset(reach);
    const bool skipsHole = shape.hollow && PixelsOf(inner) > kHolePixels;
    if (!skipsHole && (shape.hollow || !IsLargeAndPlain(inner, {}, ink))) {
        paint(outer);
        return;
    }
    // The bottom and top strips take the full width with the corners, and the side strips only the
    // height between them, so no pixel is painted twice where a see-through colour would show it.
    paint({outer.min, {outer.max.x, inner.min.y}});
    paint({{outer.min.x, inner.max.y}, outer.max});
    paint({{outer.min.x, inner.min.y}, {inner.min.x, inner.max.y}});
    paint({{inner.max.x, inner.min.y}, {outer.max.x, inner.max.y}});
    if (!shape.hollow) {
        PaintQuad(inner, {}, ink);
    }
}

void Brush::PaintAround(const Rect& area, const Skin& skin) const {
    const Color color = skin.fill.top;
    // Must be the same feather as PaintRounded works out, since the hole below has to match its
    // outer rim for the four sides to join it without a gap or an overlap.
    const float feather = std::max(skin.blur * themeScale, pixel);
    PaintRounded(
        {.area = area, .radius = skin.radius * themeScale, .blur = feather, .hollow = true, .inverted = true},
        color, color);
    const Rect hole = area.Inset(-feather / 2);
    const Rect all = hole.Inset(-kBeyondScreen * pixel);
    for (const Rect& side : {Rect{all.min, {all.max.x, hole.min.y}}, Rect{{all.min.x, hole.max.y}, all.max},
                             Rect{{all.min.x, hole.min.y}, {hole.min.x, hole.max.y}},
                             Rect{{hole.max.x, hole.min.y}, {all.max.x, hole.max.y}}}) {
        PaintSolid(side, {.top = color, .bottom = color});
    }
}

// Paints up to two layers along the edge, the outline and then the fill over it. An outlined box
// takes two cuts at a time, so the brush must have that many to spare.
void Brush::PaintCutBox(const Rect& area, const Skin& skin, HalfPlane edge) const {
    const auto paintFrom = [&](const Brush& brush, float depth, Color top, Color bottom) {
        const float offset = edge.offset + depth;
        // With no slope, the coverage is 0.5 plus the distance past the line in pixels: a half on
        // the line, 0 half a pixel before it and 1 half a pixel after it.
        const Ink ink{
            top,        bottom, area, {.slope = 0.0f, .peak = 0.5f}, {edge.normal / pixel, offset / pixel},
            Fill::shape};
        // Cutting a pixel early keeps the whole soft edge and saves the pixels before it, which
        // would come out empty.
        brush.Cut({edge.normal, offset - pixel}).PaintSolid(area, ink);
    };
    const float outline = skin.outline * themeScale;
    if (outline > 0.0f) {
        // The outline's strip runs a pixel on beneath the fill's soft edge, so nothing shows
        // through between them. With an offset of 0, an outline of 4 and a pixel of 1, it ends at
        // 5 while the fill is cut at 3.
        paintFrom(Cut({-edge.normal, -(edge.offset + outline + pixel)}), 0.0f, skin.outlineColor,
                  skin.outlineColor);
    }
    paintFrom(*this, outline, skin.fill.top, skin.fill.bottom);
}

void Brush::PaintPicture(const Rect& area, const Picture& picture) const {
    const float side = ShorterSide(area);
    if (!picture || side <= 0.0f) {
        return;
    }
    const int wanted =
        std::clamp(CeilToInt(side / pixel), picture.Model() ? kSmallestModel : kSmallestIcon, kLargestIcon);
    // Rounding up to a power of two lets a picture that changes size on screen ask for few
    // different bitmaps: 40 units at 0.5 units a pixel make 80 pixels, which become 128. The
    // limits are powers of two themselves, so the result stays within them.
    const auto pixels = static_cast<int>(std::bit_ceil(static_cast<unsigned>(wanted)));
    const PixelSize size{pixels, pixels};
    const Rect source =
        atlas->FindPicture(picture.Name(), size, [&] { return DrawPicture(picture, size, *renderer); });
    PaintQuad(Rect::Around(area.Center(), {side, side}), source, {});
}

void Brush::PaintView(const Rect& area, const Camera& camera) const {
    // A picture taken costs a whole drawing of what the camera sees: none for a view that lies off the
    // screen, outside its mask or in a window shrunk to nothing.
    if (!Sees(area)) {
        return;
    }
    if (const GpuTexture* texture = renderer->CameraPicture(camera)) {
        PaintQuad(area, kWholeTexture, {.texture = texture});
    }
}

void Brush::PaintLetters(std::span<const Letter> letters, Vec2 origin, float fontSize,
                         const TextStyle& style) const {
    const auto forEachInSight = [&](auto paint) {
        for (const Letter& letter : letters) {
            const Vec2 pen = origin + letter.pen * fontSize;
            // A shaped letter may stand for a whole cluster, wider than one letter.
            const Vec2 end = pen + Vec2{letter.shaped ? letter.advance * fontSize : 0.0f, 0.0f};
            // The margin of two ems on all sides allows for the glyph itself and for the outline
            // and shadow around it, as the pen alone is just a point.
            if (!letter.IsBlank() && Sees(Rect{pen, end}.Inset(-2 * fontSize * letter.scale))) {
                paint(letter, pen);
            }
        }
    };
    // Every outline goes down before any face, or it would bite into the letter before it.
    forEachInSight([&](const Letter& letter, Vec2 pen) {
        if (letter.sprite >= 0 || style.outline <= 0.0f) {
            return;
        }
        if (style.shadow > 0.0f) {
            const Vec2 below = pen - Vec2{0.0f, style.shadow * fontSize * letter.scale};
            PaintGlyph(letter, below, fontSize, style.outline, style.outlineColor, style.outlineColor);
        }
        PaintGlyph(letter, pen, fontSize, style.outline, style.outlineColor, style.outlineColor);
    });
    // Sprites and letters with a colour of their own ignore the tint's colour but still fade with
    // its alpha.
    Brush untinted = *this;
    untinted.tint = kWhite.WithAlpha(tint.a);
    forEachInSight([&](const Letter& letter, Vec2 pen) {
        if (letter.sprite >= 0) {
            const float side = Letter::kSpriteSize * letter.scale * fontSize;
            const Vec2 middle = pen + Vec2{side, Font::kCapHeight * letter.scale * fontSize} / 2;
            untinted.PaintPicture(Rect::Around(middle, {side, side}), Theme::Get().Sprite(letter.sprite));
        } else if (letter.color) {
            untinted.PaintGlyph(letter, pen, fontSize, 0.0f, *letter.color, *letter.color);
        } else {
            PaintGlyph(letter, pen, fontSize, 0.0f, style.fill.top, style.fill.bottom);
        }
    });
}

void Brush::PaintGlyph(const Letter& letter, Vec2 pen, float fontSize, float outline, Color top,
                       Color bottom) const {
    const float em = fontSize * letter.scale;
    // Only the height matters, as VertexAt shades from top to bottom. All glyphs share the span
    // from the baseline to the capitals' top, so the gradient runs evenly through a line of text.
    const Rect capitals{pen, pen + Vec2{0.0f, Font::kCapHeight * em}};
    if (!letter.shaped) {
        PaintGlyph(letter.codePoint, pen, em, capitals, outline, top, bottom);
    }
    for (const ShapedGlyph& shaped :
         letter.shaped ? std::span(letter.glyphs) : std::span<const ShapedGlyph>()) {
        PaintGlyph(shaped.glyph, pen + shaped.offset * fontSize, em, capitals, outline, top, bottom);
    }
}

// Paints from a distance field in which 0.5 is the glyph's edge. Lengths here are in ems until the
// quad is placed.
void Brush::PaintGlyph(char32_t key, Vec2 pen, float em, const Rect& capitals, float outline, Color top,
                       Color bottom) const {
    const Atlas::Glyph& glyph = atlas->FindGlyph(key);
    const float feather = std::min(pixel / em, kFieldReach);
    // The outline stops a feather short of the field's end, since no distances are known further
    // out to soften it with.
    const float grown = std::min(outline, kFieldReach - feather);
    const float slope = 2 * kFieldReach / feather;
    // Growing the glyph means accepting lower field values as its edge. With a reach of 0.2 and an
    // outline of 0.1, the edge moves from 0.5 to 0.5 - 0.1 / 0.4 = 0.25.
    const float edge = 0.5f - grown / (2 * kFieldReach);

    // The part of the field that lies beyond the outline would only cost pixels.
    const Rect bounds = glyph.bounds.Inset(kFieldReach - grown - feather);
    if (bounds.IsEmpty()) {
        return;
    }
    const Vec2 trimmed = bounds.min - glyph.bounds.min;
    // The same margin goes from all four sides, so one share, taken from the near corner and from
    // 1 at the far one, trims the source just as the bounds were trimmed.
    const Vec2 share{trimmed.x / glyph.bounds.Size().x, trimmed.y / glyph.bounds.Size().y};
    const Rect source{glyph.source.At(share), glyph.source.At(Vec2{1.0f, 1.0f} - share)};
    PaintQuad({pen + bounds.min * em, pen + bounds.max * em}, source,
              {top, bottom, capitals, {.slope = slope, .peak = (1.0f - edge) * slope + 0.5f}});
}

// With an empty source and no straight part, each corner lies at the shape's centre, so the field
// is 1 throughout and only the ink's coverage counts.
void Brush::PaintSolid(const Rect& area, Ink ink) const {
    ink.fill = Fill::shape;
    ink.straight = {};
    PaintQuad(area, {}, ink);
}

void Brush::PaintQuad(const Rect& area, const Rect& source, const Ink& ink) const {
    if (area.IsEmpty()) {
        return;
    }
    Polygon polygon{.count = 4};
    std::ranges::copy(area.Corners(), polygon.points.begin());
    for (const HalfPlane& cut : std::span(cuts).first(cutCount)) {
        polygon.KeepBeyond(cut);
    }
    std::array<WidgetVertex, Polygon::kMostPoints> corners;
    for (std::size_t i = 0; i < polygon.count; ++i) {
        // The whole area is passed, not the cut polygon, so cutting a picture or gradient removes
        // part of it instead of squeezing it into what is left.
        corners[i] = VertexAt(polygon.points[i], area, source, ink);
    }
    mesh->AddPolygon(std::span(corners).first(polygon.count),
                     IsLargeAndPlain(area, source, ink) ? Fill::plain : ink.fill,
                     ink.texture ? ink.texture : &atlas->Texture(), clip);
}

// Tells whether the plain shader would give the same result. That shader knows neither coverage
// nor greyness, so the coverage must be full everywhere and the grey zero. Testing two opposite
// corners is enough, as the straight middle is a box.
bool Brush::IsLargeAndPlain(const Rect& area, const Rect& source, const Ink& ink) const {
    // The field is 1 all over the straight middle of a shape.
    const auto isStraight = [&ink](Vec2 point) {
        return std::abs(point.x) <= ink.straight.x && std::abs(point.y) <= ink.straight.y;
    };
    const bool covers = ink.coverage.middle == 1.0f && ink.coverage.peak >= 1.0f && ink.edge.normal == Vec2{};
    return ink.fill == Fill::shape && isStraight(source.min) && isStraight(source.max) && covers &&
           grey <= 0.0f && PixelsOf(area) > kLargePixels;
}

float Brush::PixelsOf(const Rect& area) const {
    // Only what remains inside the clip counts, so a huge shape that is mostly out of sight is
    // treated as a small one.
    const Rect shown = OnScreen(area).Within(clip);
    return shown.IsEmpty() ? 0.0f : shown.Size().x * shown.Size().y;
}

WidgetVertex Brush::VertexAt(Vec2 point, const Rect& area, const Rect& source, const Ink& ink) const {
    const Vec2 share{InverseLerp(area.min.x, area.max.x, point.x),
                     InverseLerp(area.min.y, area.max.y, point.y)};
    const Color shade = Lerp(ink.bottom, ink.top, InverseLerp(ink.shaded.min.y, ink.shaded.max.y, point.y));
    const Color color = shade * tint * Lerp(rampFrom, rampTo, ramp.Beyond(point));
    const float alpha = Clamp01(color.a);
    Coverage coverage = ink.coverage;
    // The distance to the edge changes evenly over the polygon, so adding it at the corners alone
    // gives the right value at each pixel in between. It must not be clamped here, or that would
    // no longer hold.
    coverage.peak += ink.edge.Beyond(point);
    return {ToScreen(point),
            source.At(share),
            coverage,
            grey,
            {ToByte(color.r * alpha), ToByte(color.g * alpha), ToByte(color.b * alpha),
             ToByte(glows ? 0.0f : alpha)},
            ink.straight};
}

}  // namespace tolvane::engine
