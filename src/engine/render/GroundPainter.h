#pragma once

#include <future>

#include "engine/models/Batch.h"
#include "engine/models/Ground.h"
#include "engine/render/WorldShaders.h"
#include "engine/render/gpu/GpuTexture.h"

namespace tolvane::engine {

/// The fine detail that every ground shares, as a tile. It is painted on another thread from when it is
/// made, and goes to the graphics card when first bound.
class GroundGrain {
public:
    GroundGrain();

    void Bind(int unit);

private:
    std::future<Bitmap> painting;
    std::optional<GpuTexture> texture;
};

/// Draws one Ground: its grid, and a map over it from which the shader paints paths, banks, water and the
/// soft patches under props.
class GroundPainter {
public:
    /// Starts making the grid and the map on other threads. They go to the graphics card when first drawn.
    explicit GroundPainter(const Ground& ground);

    const Ground* GetGround() const { return ground.Get(); }
    void PaintPatches(std::span<const Prop> props);
    void Draw(const Frustum& frustum, const WorldShaders& shaders);
    /// With the shader that is in use.
    void DrawDepth(const Frustum& frustum);

private:
    /// A square of cells. The grid is laid out a row of blocks at a time and in each block by block, so what
    /// a row shows is one run of indices for land and one for water.
    struct Block {
        Bounds bounds;
        int firstLandIndex = 0;
        int landEnd = 0;
        int firstWaterIndex = 0;
        int waterEnd = 0;
    };

    struct Run {
        int first = 0;
        int end = 0;
    };

    struct Land;
    /// What the graphics card is given, made away from the game's thread.
    struct Made {
        Batch grid;
        std::vector<Block> blocks;
        int blocksAcross = 0;
        int landIndexCount = 0;
        Bitmap map;
    };

    struct Spot {
        Vec2 center;
        Patch patch;
    };

    static Made Make(const Land& land, PixelSize mapSize);
    static void BuildGrid(const Land& land, Made& made);
    static void PaintDistances(const Land& land, Bitmap& map);
    void Finish();
    void RepaintPatches();
    void PaintPatch(Vec2 center, float radius, float towards);
    Vec2 TexelCenter(int x, int y) const;
    /// Finds the runs of land and water that the frustum can see.
    void FindSeen(const Frustum& frustum);
    void Draw(std::span<const Run> runs, int firstIndex) const;
    void SetPaint(const Shader& shader) const;

    Ref<const Ground> ground;
    std::future<Made> making;  ///< Until first drawn.
    std::vector<Spot> patches;
    Bitmap map;  ///< Distance to a path, distance to a river, light left by patches, broad noise.
    GpuTexture mapTexture;
    Geometry grid = MakeBatchGeometry();
    std::vector<Block> blocks;
    int blocksAcross = 0;
    int landIndexCount = 0;  ///< The water's indices come after the land's.
    std::vector<Run> landSeen;
    std::vector<Run> waterSeen;
};

}  // namespace tolvane::engine
