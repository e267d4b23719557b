#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/base/Bounds.h"

namespace tolvane::engine {

/// The triangles that a level can be walked on, sorted into squares. Meshes are baked from them, and they
/// give the exact height underfoot, which a mesh only approximates.
class Floor {
public:
    using Triangle = std::array<Vec3, 3>;

    /// Triangles that are too steep to walk on, or lie outside `limits`, are left out.
    Floor(std::vector<Triangle> triangles, const Bounds& limits);

    const Bounds& Extent() const { return extent; }
    /// The height of the surface that someone near `point` stands on.
    std::optional<float> HeightNear(Vec3 point) const;
    /// Fills `found` with the triangles over or under `area`, each once.
    void Gather(const Bounds& area, std::vector<Triangle>& found) const;

private:
    /// Both ends included.
    struct Squares {
        int firstColumn, lastColumn, firstRow, lastRow;
    };

    Squares SquaresUnder(const Bounds& area) const;

    std::vector<Triangle> triangles;
    Bounds extent;
    int columns = 1;
    int rows = 1;
    std::vector<std::vector<int>> squares;  ///< Row by row, the indices of the triangles that touch each.
};

}  // namespace tolvane::engine
