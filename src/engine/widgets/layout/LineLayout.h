#pragma once

#include "engine/widgets/layout/Layout.h"

namespace tolvane::engine {

/// Children one after the other. Each takes its own length, and those that stretch share what is left.
class LineLayout : public Layout {
protected:
    LineLayout(Orientation way, Anchors align) : Layout(align), way(way) {}

private:
    Vec2 Measure() const override;
    void PlaceChildren(const Rect& room) const override;
    float LengthOf(const Widget& child) const;

    Orientation way;
};

/// From left to right, centred unless `align` says otherwise.
class RowLayout final : public LineLayout {
public:
    RowLayout() : LineLayout(Orientation::Horizontal, {}) {}
};

/// From the top down.
class ColumnLayout final : public LineLayout {
public:
    ColumnLayout() : LineLayout(Orientation::Vertical, {{0.5f, 1.0f}, {0.5f, 1.0f}}) {}
};

}  // namespace tolvane::engine
