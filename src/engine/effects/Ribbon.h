#pragma once

#include "engine/models/DrawList.h"

namespace tolvane::engine {

/// A band through some points, as lines and trails are drawn. It keeps its memory from one use to the next.
class Ribbon {
public:
    enum class Facing { Camera, Ground };

    struct Point {
        Vec3 position;
        float width = 0.0f;
        Color color;
        float u = 0.0f;  ///< A texture runs along the ribbon from left to right.
    };

    /// A ribbon that ends where it began is joined up there.
    void Draw(DrawList& list, Facing facing, const Material& material);

    std::vector<Point> points;

private:
    /// From the middle of the band to its upper edge, for a width of 2.
    Vec3 Across(std::size_t stretch, Vec3 normal) const;
    /// The same at a point, where two stretches meet.
    Vec3 Mitre(std::size_t index, Vec3 normal) const;

    std::vector<Vertex> corners;
};

}  // namespace tolvane::engine
