/*
 * Reads a grid of corner heights as a surface of triangles, with whatever lies outside held to the
 * nearest edge.
 */
#include "engine/models/HeightGrid.h"

namespace tolvane::engine {

float HeightGrid::Height(int column, int row) const {
    return heights[std::clamp(row, 0, rows - 1) * columns + std::clamp(column, 0, columns - 1)];
}

Vec3 HeightGrid::Point(int column, int row) const {
    return {origin.x + static_cast<float>(column) * cell, Height(column, row),
            origin.y + static_cast<float>(row) * cell};
}

// The slope is taken between the neighbours on either side, two cells apart, hence the 2 * cell.
Vec3 HeightGrid::Normal(int column, int row) const {
    return Vec3{Height(column - 1, row) - Height(column + 1, row), 2 * cell,
                Height(column, row - 1) - Height(column, row + 1)}
        .Normalized();
}

HeightGrid::Corner HeightGrid::CellAt(Vec2 point) const {
    const Vec2 cells = (point - origin) / cell;
    // The last corner begins no cell, so the greatest first corner is two less than the count.
    return {std::clamp(FloorToInt(cells.x), 0, columns - 2), std::clamp(FloorToInt(cells.y), 0, rows - 2)};
}

float HeightGrid::HeightAt(Vec2 point) const {
    const auto [column, row] = CellAt(point);
    const Vec2 within = (point - XZ(Point(column, row))) / cell;
    const float x = Clamp01(within.x);
    const float z = Clamp01(within.y);
    const float first = Height(column, row);
    // The diagonal from the first corner splits the cell. With heights 0, 2 at the side and 3 at
    // the far corner, x = 0.75 and z = 0.25 give 0 + 2 * 0.75 + 1 * 0.25 = 1.75.
    const float side = x > z ? Height(column + 1, row) : Height(column, row + 1);
    return first + (side - first) * std::max(x, z) + (Height(column + 1, row + 1) - side) * std::min(x, z);
}

bool HeightGrid::Covers(Vec2 point) const {
    const Vec2 within = point - origin;
    return within.x >= 0.0f && within.y >= 0.0f && within.x <= Size().x && within.y <= Size().y;
}

}  // namespace tolvane::engine
