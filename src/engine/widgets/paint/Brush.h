#pragma once

#include "engine/base/Affine.h"
#include "engine/widgets/Theme.h"
#include "engine/widgets/paint/Atlas.h"
#include "engine/widgets/paint/WidgetMesh.h"
#include "engine/widgets/text/RichText.h"

namespace tolvane::engine {

class Camera;
class Renderer;

/// Measures how far points lie beyond a line.
struct HalfPlane {
    Vec2 normal;
    float offset = 0.0f;

    static constexpr HalfPlane Through(Vec2 point, Vec2 normal) { return {normal, Dot(point, normal)}; }
    constexpr float Beyond(Vec2 point) const { return Dot(point, normal) - offset; }
};

/// Turns boxes, pictures and letters, given in a widget's own units, into triangles. It is a small value: a
/// widget copies it to change it for a while, and each child gets a copy of its parent's.
class Brush {
public:
    Brush(Renderer& renderer, Atlas& atlas, WidgetMesh& mesh, Rect screen);

    /// Sets the way from the widget's units to pixels.
    void Place(const Affine& toScreen);
    /// Presses the widget and all under it down by so many units of the theme.
    void Sink(float depth);
    /// Whether anything within the area could show.
    bool Sees(const Rect& area) const;
    /// Keeps all that follows within the area's box on screen.
    void ClipTo(const Rect& area);
    /// A brush that paints only beyond the line. Cuts add up, to at most kMostCuts.
    Brush Cut(HalfPlane plane) const;
    /// A brush that paints only between two lines across `axis`, tinting from one colour to the other.
    Brush Band(Vec2 axis, float from, float to, Color fromColor, Color toColor) const;

    void PaintBox(Rect area, const Skin& skin) const;
    /// The whole screen but for the area with its round corners.
    void PaintAround(const Rect& area, const Skin& skin) const;
    /// A square-cornered box with a smooth edge along `edge`, beyond which it lies.
    void PaintCutBox(const Rect& area, const Skin& skin, HalfPlane edge) const;
    /// As large as fits in the area without distortion.
    void PaintPicture(const Rect& area, const Picture& picture) const;
    void PaintView(const Rect& area, const Camera& camera) const;
    /// `fontSize` is in the widget's units, and `origin` is the top left of the letters' block.
    void PaintLetters(std::span<const Letter> letters, Vec2 origin, float fontSize,
                      const TextStyle& style) const;

    Color tint;               ///< Multiplies everything.
    float grey = 0.0f;        ///< 1 takes all colour out.
    float themeScale = 1.0f;  ///< The widget's units in one unit of the theme.
    bool glows = false;       ///< Adds its light to what lies below instead of covering it.

private:
    static constexpr int kMostCuts = 6;

    /// What a quad is filled with.
    struct Ink {
        Color top;
        Color bottom;
        Rect shaded;  ///< The two colours lie at its top and bottom.
        Coverage coverage;
        HalfPlane edge;  ///< Added to the coverage.
        Fill fill = Fill::texture;
        const GpuTexture* texture = nullptr;  ///< The atlas unless given.
        Vec2 straight = kTextureStraight;     ///< As in WidgetVertex.
    };

    struct Rounded {
        Rect area;
        float radius = 0.0f;
        float blur = 0.0f;
        float ring = 0.0f;  ///< Only a band of this width inside the edge.
        bool hollow = false;
        bool inverted = false;
    };

    void PaintFace(const Rect& area, float radius, const Skin& skin) const;
    void PaintRounded(const Rounded& shape, Color top, Color bottom) const;
    void PaintGlyph(const Letter& letter, Vec2 pen, float fontSize, float outline, Color top,
                    Color bottom) const;
    void PaintGlyph(char32_t glyph, Vec2 pen, float em, const Rect& capitals, float outline, Color top,
                    Color bottom) const;
    void PaintSolid(const Rect& area, Ink ink) const;
    void PaintQuad(const Rect& area, const Rect& source, const Ink& ink) const;
    bool IsLargeAndPlain(const Rect& area, const Rect& source, const Ink& ink) const;
    float PixelsOf(const Rect& area) const;
    WidgetVertex VertexAt(Vec2 point, const Rect& area, const Rect& source, const Ink& ink) const;
    Vec2 ToScreen(Vec2 point) const { return placement.Point({point.x, point.y, 0.0f}).XY() + shift; }
    Rect OnScreen(const Rect& area) const { return area.Placed(placement).Moved(shift); }

    Renderer* renderer;
    Atlas* atlas;
    WidgetMesh* mesh;
    Rect clip;
    Affine placement;
    float pixel = 1.0f;  ///< The widget's units in one pixel.
    Vec2 shift;          ///< Pixels by which everything is moved.
    float sink = 0.0f;   ///< How much of this widget's lip is pressed flat.
    std::array<HalfPlane, kMostCuts> cuts;
    int cutCount = 0;
    HalfPlane ramp;  ///< From 0 to 1 across a band.
    Color rampFrom;
    Color rampTo;
};

}  // namespace tolvane::engine
