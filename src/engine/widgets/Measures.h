#pragma once

#include "engine/base/Fields.h"
#include "engine/base/Rect.h"

namespace tolvane::engine {

enum class Orientation { Horizontal, Vertical };

constexpr Orientation Across(Orientation way) {
    return way == Orientation::Horizontal ? Orientation::Vertical : Orientation::Horizontal;
}

constexpr float Along(Vec2 v, Orientation way) {
    return way == Orientation::Horizontal ? v.x : v.y;
}

constexpr Vec2 WithAlong(Vec2 v, Orientation way, float value) {
    return way == Orientation::Horizontal ? Vec2{value, v.y} : Vec2{v.x, value};
}

/// Which of a widget's sides follow its content.
enum class Fit { None, Width, Height, Both };

constexpr bool FitsAlong(Fit fit, Orientation way) {
    return fit == Fit::Both || fit == (way == Orientation::Horizontal ? Fit::Width : Fit::Height);
}

/// Two points of the parent, as fractions from its bottom left. A widget stretches wherever they differ.
/// In content: a name such as `topLeft` or `fill`, [x, y], or [minX, minY, maxX, maxY].
struct Anchors {
    Vec2 min{0.5f, 0.5f};
    Vec2 max{0.5f, 0.5f};

    constexpr Vec2 Center() const { return (min + max) / 2; }
    constexpr bool Stretches(Orientation way) const { return Along(min, way) != Along(max, way); }
};

inline constexpr Anchors kFillParent{{0.0f, 0.0f}, {1.0f, 1.0f}};

/// Room left free at each side. In content: one number, [sides, top and bottom], or [left, top, right,
/// bottom].
struct Margins {
    Vec2 bottomLeft;
    Vec2 topRight;

    constexpr Vec2 Total() const { return bottomLeft + topRight; }
    constexpr Rect Inside(const Rect& area) const { return {area.min + bottomLeft, area.max - topRight}; }
};

template <>
struct Codec<Anchors> {
    static void Read(const Node& node, Anchors& value, Reader& reader);
};

template <>
struct Codec<Margins> {
    static void Read(const Node& node, Margins& value, Reader& reader);
};

}  // namespace tolvane::engine
