/*
 * Works out a grid from the widget's room, the cell size and the column count. Everything rests on
 * the column count and the stride, which measuring and placing both derive anew, so the two agree
 * as long as the room stays the same.
 */
#include "engine/widgets/layout/GridLayout.h"

namespace tolvane::engine {

namespace {
const RegisterComponents<GridLayout> registered;
}

void GridLayout::Describe(Fields& fields) {
    Layout::Describe(fields);
    fields.Optional("cell", cellSize);
    fields.Optional("columns", columns);
    fields.Check(columns > 0 || cellSize.x > 0.0f, "a grid needs 'columns' or a 'cell'");
}

void GridLayout::SetCellSize(Vec2 size) {
    cellSize = size;
    widget->MarkLayoutStale();
}

int GridLayout::Columns() const {
    // The last cell has no spacing after it, so the room gets one more: 320 wide with cells of 100
    // and spacing of 10 gives 330 / 110 = 3. The minimum of 1 keeps the divisions by this count
    // valid.
    return columns > 0
               ? columns
               : std::max(FloorToInt((Room().Size().x + Spacing().x) / (cellSize.x + Spacing().x)), 1);
}

Vec2 GridLayout::Stride() const {
    const float shared = (Room().Size().x + Spacing().x) / static_cast<float>(Columns()) - Spacing().x;
    const float width = cellSize.x > 0.0f ? cellSize.x : shared;
    return Vec2{width, cellSize.y > 0.0f ? cellSize.y : width} + Spacing();
}

Vec2 GridLayout::Measure() const {
    // Rounds up, so a last row that is only partly filled counts.
    const int rows = (children.Count() + Columns() - 1) / Columns();
    return rows == 0 ? Vec2{}
                     : Scale(Stride(), {static_cast<float>(Columns()), static_cast<float>(rows)}) - Spacing();
}

void GridLayout::PlaceChildren(const Rect& room) const {
    const Vec2 stride = Stride();
    const Vec2 size = stride - Spacing();
    // The first cell hangs from the block's top left corner, and later rows go down by negative
    // steps.
    const Rect first = Rect{{0.0f, -size.y}, {size.x, 0.0f}}.Moved(Aligned(Measure(), room).At({0.0f, 1.0f}));
    for (int i = 0; i < children.Count(); ++i) {
        const auto [row, column] = std::div(i, Columns());
        children[i]->SetCell(
            first.Moved(Scale(stride, {static_cast<float>(column), -static_cast<float>(row)})));
    }
}

}  // namespace tolvane::engine
