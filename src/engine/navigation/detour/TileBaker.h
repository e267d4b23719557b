#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/navigation/detour/Floor.h"
#include "engine/physics/Volume.h"

namespace tolvane::engine {

/// Whom a mesh is baked for.
struct Clearance {
    float radius;    ///< Kept from every edge and obstacle.
    float cellSize;  ///< How finely edges are followed.
};

/// One tile in Detour's format; empty where nothing can be walked on.
struct BakedTile {
    struct Free {
        void operator()(unsigned char* data) const;
    };

    std::unique_ptr<unsigned char, Free> data;
    int size = 0;
};

/// Bakes a mesh square by square. Obstacles are cut out before the edges are drawn in, so each is widened by
/// the walker's radius whatever its size; switching one bakes the few tiles under it again.
class TileBaker {
public:
    TileBaker(const Floor& floor, Clearance clearance) : floor(floor), clearance(clearance) {}

    float TileSize() const;
    /// How far outside a tile an obstacle can still change it.
    float Margin() const;
    BakedTile Bake(int column, int row, std::span<const Volume> obstacles) const;

private:
    const Floor& floor;
    Clearance clearance;
};

}  // namespace tolvane::engine
