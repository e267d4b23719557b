#pragma once

#include <array>
#include <vector>

#include "engine/base/Vec3.h"

namespace tolvane::engine {

/// Where a point lies in the ground plane.
constexpr Vec2 XZ(Vec3 point) {
    return {point.x, point.z};
}

/// Heights at the corners of square cells, in the world. Columns run along x and rows along z.
struct HeightGrid {
    struct Corner {
        int column = 0;
        int row = 0;
    };

    /// The two triangles of a cell, clockwise from above, as steps from its first corner.
    static constexpr std::array<Corner, 6> kCellTriangles{{{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}}};

    /// Corners outside the grid read as the nearest inside.
    float Height(int column, int row) const;
    Vec3 Point(int column, int row) const;
    Vec3 Normal(int column, int row) const;
    /// The first corner of the cell that holds the point, or of the nearest cell.
    Corner CellAt(Vec2 point) const;
    /// Exactly on the triangles.
    float HeightAt(Vec2 point) const;
    Vec2 Size() const { return Vec2{static_cast<float>(columns - 1), static_cast<float>(rows - 1)} * cell; }
    bool Covers(Vec2 point) const;

    Vec2 origin;  ///< The corner with the least x and z.
    float cell = 1.0f;
    int columns = 0;  ///< Corners, so one more than there are cells.
    int rows = 0;
    std::vector<float> heights;  ///< Row by row.
};

}  // namespace tolvane::engine
