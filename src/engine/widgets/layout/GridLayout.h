#pragma once

#include "engine/widgets/layout/Layout.h"

namespace tolvane::engine {

/// Equal cells in rows, from the top left. With no `columns` a row has as many as fit. A cell width that is
/// not above 0 shares the row among the columns, and such a height makes the cells square.
class GridLayout final : public Layout {
public:
    GridLayout() : Layout({{0.5f, 1.0f}, {0.5f, 1.0f}}) {}

    void Describe(Fields& fields) override;

    Vec2 CellSize() const { return cellSize; }
    void SetCellSize(Vec2 size);

private:
    Vec2 Measure() const override;
    void PlaceChildren(const Rect& room) const override;
    int Columns() const;
    /// From one cell's corner to the next one's.
    Vec2 Stride() const;

    Vec2 cellSize;
    int columns = 0;
};

}  // namespace tolvane::engine
