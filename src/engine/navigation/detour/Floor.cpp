/*
 * Files the gentle triangles of a level in a grid of squares, so that a height query or the baking
 * of a tile looks only at those nearby. The constructor filters the triangles, fits the extent to
 * the rest and enters each index in the squares under its bounds. Lookups go through the same
 * SquaresUnder, so filing and finding have to keep agreeing on it.
 */
#include "engine/navigation/detour/Floor.h"

#include "engine/physics/Volume.h"

namespace tolvane::engine {
namespace {

constexpr float kSquareSize = 2.0f;
constexpr float kSteepestSlopeDegrees = 45.0f;
/// A surface farther above a point than this is a roof over it.
constexpr float kHeadroom = 1.5f;
/// As a share of a triangle; keeps a point on a shared edge from falling between the two.
constexpr float kEdgeTolerance = 1e-3f;

Bounds BoundsOf(const Floor::Triangle& triangle) {
    const auto& [a, b, c] = triangle;
    return {Min(a, Min(b, c)), Max(a, Max(b, c))};
}

bool IsGentle(const Floor::Triangle& triangle) {
    const auto& [a, b, c] = triangle;
    // The y of the unit normal is the cosine of the slope, so 45 degrees gives about 0.71. The
    // absolute value makes the winding of the triangle irrelevant.
    return std::abs(Cross(b - a, c - a).Normalized().y) >= std::cos(Radians(kSteepestSlopeDegrees));
}

// Solves for the point in the ground plane as a + u(b - a) + v(c - a) and applies the same u and v
// to the heights. The division relies on the constructor having dropped upright triangles, whose
// area seen from above is 0.
std::optional<float> HeightOn(const Floor::Triangle& triangle, Vec3 point) {
    const auto& [a, b, c] = triangle;
    const float area = Cross(b - a, c - a).y;
    const float u = Cross(point - a, c - a).y / area;
    const float v = Cross(b - a, point - a).y / area;
    if (u < -kEdgeTolerance || v < -kEdgeTolerance || u + v > 1.0f + kEdgeTolerance) {
        return std::nullopt;
    }
    return a.y + u * (b.y - a.y) + v * (c.y - a.y);
}

}  // namespace

Floor::Floor(std::vector<Triangle> candidates, const Bounds& limits) : triangles(std::move(candidates)) {
    std::erase_if(triangles, [&](const Triangle& triangle) {
        return !IsGentle(triangle) || !Intersect(BoundsOf(triangle), limits);
    });
    for (const Triangle& triangle : triangles) {
        extent.Add(BoundsOf(triangle));
    }
    // Limits may be infinite, so the extent starts from the triangles and is only cut down by
    // them.
    extent = triangles.empty() ? Bounds{kZero, kZero}
                               : Bounds{Max(extent.min, limits.min), Min(extent.max, limits.max)};
    // The extra square takes points on the far edge: 10 units make squares 0 to 5, and offset 10
    // falls in square 5.
    columns = FloorToInt(extent.Size().x / kSquareSize) + 1;
    rows = FloorToInt(extent.Size().z / kSquareSize) + 1;

    squares.resize(static_cast<std::size_t>(columns) * rows);
    for (int index = 0; index < std::ssize(triangles); ++index) {
        const Squares under = SquaresUnder(BoundsOf(triangles[index]));
        for (int row = under.firstRow; row <= under.lastRow; ++row) {
            for (int column = under.firstColumn; column <= under.lastColumn; ++column) {
                squares[row * columns + column].push_back(index);
            }
        }
    }
}

std::optional<float> Floor::HeightNear(Vec3 point) const {
    const Squares under = SquaresUnder({point, point});
    std::optional<float> highestBelow;
    std::optional<float> lowestAbove;
    for (const int index : squares[under.firstRow * columns + under.firstColumn]) {
        const std::optional<float> height = HeightOn(triangles[index], point);
        // With the point at height 0 and surfaces at 0, 1 and 3, the answer is 1. The one at 3
        // counts only if nothing lies at 1.5 or below.
        if (height && *height <= point.y + kHeadroom) {
            highestBelow = std::max(*height, highestBelow.value_or(*height));
        } else if (height) {
            lowestAbove = std::min(*height, lowestAbove.value_or(*height));
        }
    }
    return highestBelow ? highestBelow : lowestAbove;
}

void Floor::Gather(const Bounds& area, std::vector<Triangle>& found) const {
    found.clear();
    const Squares wanted = SquaresUnder(area);
    for (int row = wanted.firstRow; row <= wanted.lastRow; ++row) {
        for (int column = wanted.firstColumn; column <= wanted.lastColumn; ++column) {
            for (const int index : squares[row * columns + column]) {
                // A triangle in several squares is taken from the first of them.
                const Squares own = SquaresUnder(BoundsOf(triangles[index]));
                // A triangle in columns 2 to 4, wanted in columns 3 to 5, is taken at column 3 and
                // skipped at 4.
                if (row == std::max(own.firstRow, wanted.firstRow) &&
                    column == std::max(own.firstColumn, wanted.firstColumn)) {
                    found.push_back(triangles[index]);
                }
            }
        }
    }
}

Floor::Squares Floor::SquaresUnder(const Bounds& area) const {
    const auto square = [](float offset, int count) {
        // Whatever lies outside the extent is moved to the nearest edge square, so the indices are
        // valid even for an empty floor, which has one square.
        return std::clamp(TruncateToInt(offset / kSquareSize), 0, count - 1);
    };
    const Vec3 from = area.min - extent.min;
    const Vec3 to = area.max - extent.min;
    return {square(from.x, columns), square(to.x, columns), square(from.z, rows), square(to.z, rows)};
}

}  // namespace tolvane::engine
