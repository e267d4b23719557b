/*
 * Builds a ground's grid and a map of distances on other threads, then draws the blocks of the
 * grid that are in view. The constructor copies the ground's shape and starts Make; the first Draw
 * or DrawDepth calls Finish, which waits for the result and uploads it. Land and water share one
 * index buffer, land first, and FindSeen picks runs of it for each draw. Patches under props are
 * painted into the map on the caller's thread, since they can change while the rest stays. A
 * separate tile of fine grain is painted and uploaded in the same late way.
 */
#include "engine/render/GroundPainter.h"

#include "engine/flow/Workers.h"
#include "engine/models/Noise.h"

namespace tolvane::engine {

namespace {

// A ground of 100 by 60 units gets a map of 200 by 120 texels. Past 1024 units the cap of 2048
// holds, and texels grow wider instead.
constexpr float kTexelsPerUnit = 2.0f;
constexpr int kLargestMap = 2048;
constexpr float kMapReach = 2.5f;   ///< The farthest distance that the map tells apart.
constexpr float kFlowReach = 4.0f;  ///< How far from a river corners still learn where along it they are.
constexpr int kBlockCells = 8;      ///< Across a block, which is seen or not as a whole.
// Red and green hold distances and alpha holds noise, so patches can be wiped and painted again in
// blue alone.
constexpr int kPatchChannel = 2;
constexpr std::uint8_t kUnpatched = 128;  ///< Less is shade, and more is firelight.
constexpr float kPatchStrength = 0.75f;
constexpr int kGrainPixels = 512;

PixelSize MapSize(const HeightGrid& surface) {
    const Vec2 texels = surface.Size() * kTexelsPerUnit;
    return {std::min(CeilToInt(texels.x), kLargestMap), std::min(CeilToInt(texels.y), kLargestMap)};
}

Vec2 PlaceInStream(std::span<const Course> rivers, Vec2 point) {
    Course::Nearest nearest{.distance = kFlowReach};
    for (const Course& river : rivers) {
        if (const Course::Nearest near = river.FindWithin(point, kFlowReach);
            near.distance < nearest.distance) {
            nearest = near;
        }
    }
    return {nearest.along, nearest.across};
}

/// From 0 to 1, with `bumps` across the tile.
float TileNoise(Vec2 point, int bumps, int seed) {
    return Noise(point * static_cast<float>(bumps), seed, bumps) / 2 + 0.5f;
}

/// Courses of stones, each with a shade of its own and dark joints between.
float Flagstones(Vec2 point) {
    constexpr int kCourses = 24;
    constexpr int kStones = 16;
    const int course = FloorToInt(point.y * kCourses);
    // Odd courses shift by half a stone. The even number of courses keeps this alternation going
    // where the tile repeats: course 23 is odd and course 0 is even.
    const Vec2 stones{point.x * kStones + static_cast<float>(course % 2) / 2, point.y * kCourses};
    const auto fromJoint = [](float value) { return 0.5f - std::abs(Repeat(value, 1.0f) - 0.5f); };
    // A stone is a sixteenth of the tile long and a course a twenty-fourth high, so 1.5 turns the
    // distance across into course heights, and upright joints come out as wide as level ones.
    const float face = SmoothStep(0.0f, 0.1f, std::min(fromJoint(stones.x) * 1.5f, fromJoint(stones.y)));
    // In an odd course x = 0.98 gives 16.18, stone 16, which wraps to stone 0: the half stones at
    // the tile's two edges are one stone and need one shade.
    return Lerp(0.4f, 0.8f + 0.1f * HashNoise(FloorToInt(stones.x) % kStones, course, 0), face);
}

/// Neutral at a half, with a lighter or darker round spot in some of the tile's `cells` by `cells` squares.
float Spots(Vec2 point, int cells, int seed) {
    const Vec2 place = point * static_cast<float>(cells);
    const auto chance = [&](int which) {
        // Four numbers are set aside for each seed, so seed 3 uses 12 to 15 and seed 4 uses 16 to
        // 19, and layers with different seeds do not share their chances.
        return HashNoise(FloorToInt(place.x), FloorToInt(place.y), seed * 4 + which);
    };
    const float radius = 0.25f + 0.15f * chance(0);
    // For chances from -1 to 1 the rim lies at most 0.46 from the cell's middle on either axis,
    // and the fade of 0.04 ends at the cell's edge, so no spot is cut off there.
    const Vec2 center = Vec2{0.5f, 0.5f} + Vec2{chance(1), chance(2)} * (0.46f - radius);
    const float distance = Distance({Repeat(place.x, 1.0f), Repeat(place.y, 1.0f)}, center);
    const float tone = std::round(chance(3) * 0.75f);
    return 0.5f + 0.5f * tone * SmoothStep(radius + 0.04f, radius - 0.04f, distance);
}

/// The middle of a texel of a map of `size` over the surface.
Vec2 TexelCenterOn(const HeightGrid& surface, PixelSize size, int x, int y) {
    const Vec2 fraction{(static_cast<float>(x) + 0.5f) / static_cast<float>(size.width),
                        (static_cast<float>(y) + 0.5f) / static_cast<float>(size.height)};
    return surface.origin + Scale(fraction, surface.Size());
}

/// Whether a disc could reach a texel of a map of `size` over the surface. It errs by two texels on the side
/// of yes.
bool Touches(const HeightGrid& surface, PixelSize size, Vec2 center, float radius) {
    const Vec2 texel{surface.Size().x / static_cast<float>(size.width),
                     surface.Size().y / static_cast<float>(size.height)};
    const Vec2 reach = Vec2{radius, radius} + texel * 2.0f;
    const Vec2 least = surface.origin - reach;
    const Vec2 most = surface.origin + surface.Size() + reach;
    return center.x >= least.x && center.y >= least.y && center.x <= most.x && center.y <= most.y;
}

}  // namespace

/// What the grid and the map are made from: a copy, which the threads that make them own, so that the ground
/// may go before they are done.
struct GroundPainter::Land {
    HeightGrid surface;
    std::vector<Course> paths;
    std::vector<Course> rivers;
};

GroundPainter::GroundPainter(const Ground& ground)
    : ground(&ground), mapTexture(MapSize(ground.Surface()), GpuTexture::Format::rgba) {
    Land land{ground.Surface(),
              {ground.Paths().begin(), ground.Paths().end()},
              {ground.Rivers().begin(), ground.Rivers().end()}};
    // Every ground of a scene is made side by side, while the game's thread goes on with the scenery.
    making = std::async(std::launch::async,
                        [land = std::move(land), size = mapTexture.Size()] { return Make(land, size); });
}

GroundGrain::GroundGrain() {
    painting = std::async(std::launch::async, [] {
        Bitmap grain({kGrainPixels, kGrainPixels});
        InParallel(kGrainPixels, [&](int y) {
            for (int x = 0; x < kGrainPixels; ++x) {
                const Vec2 point = Vec2{static_cast<float>(x), static_cast<float>(y)} / kGrainPixels;
                const float wobble = Lerp(TileNoise(point, 20, 1), TileNoise(point, 57, 2), 0.22f);
                const float dapples = Lerp(Spots(point, 13, 3), Spots(point, 22, 5), 0.5f);
                grain.Set(x, y, {wobble, dapples, Flagstones(point), Spots(point, 29, 4)});
            }
        });
        return grain;
    });
}

void GroundGrain::Bind(int unit) {
    if (!texture) {
        texture.emplace(painting.get());
        texture->SetRepeating();
    }
    texture->Bind(unit);
}

void GroundPainter::PaintPatches(std::span<const Prop> props) {
    patches.clear();
    for (const Prop& prop : props) {
        const Vec2 center = XZ(prop.placement.origin);
        if (Touches(ground->Surface(), mapTexture.Size(), center,
                    std::max(prop.patch.shade, prop.patch.light))) {
            patches.push_back({center, prop.patch});
        }
    }
    // While the map is still being made the spots are only kept, and Finish paints them once there
    // is a map to paint on.
    if (!making.valid()) {
        RepaintPatches();
    }
}

void GroundPainter::Draw(const Frustum& frustum, const WorldShaders& shaders) {
    Finish();
    FindSeen(frustum);
    mapTexture.Bind(kPictureUnit);
    SetPaint(shaders.land.value());
    Draw(landSeen, 0);
    SetPaint(shaders.water.value());
    Draw(waterSeen, landIndexCount);
}

void GroundPainter::DrawDepth(const Frustum& frustum) {
    Finish();
    FindSeen(frustum);
    Draw(landSeen, 0);
}

void GroundPainter::Draw(std::span<const Run> runs, int firstIndex) const {
    for (const Run& run : runs) {
        grid.Draw(firstIndex + run.first, run.end - run.first);
    }
}

GroundPainter::Made GroundPainter::Make(const Land& land, PixelSize mapSize) {
    Made made{.map = Bitmap(mapSize)};
    BuildGrid(land, made);
    PaintDistances(land, made.map);
    return made;
}

void GroundPainter::Finish() {
    if (!making.valid()) {
        return;
    }
    // Calling get() leaves the future invalid, which is how later calls and PaintPatches know that
    // the map is here.
    Made made = making.get();
    grid.Upload(made.grid.vertices, made.grid.indices);
    blocks = std::move(made.blocks);
    blocksAcross = made.blocksAcross;
    landIndexCount = made.landIndexCount;
    map = std::move(made.map);
    RepaintPatches();
}

void GroundPainter::RepaintPatches() {
    for (std::size_t i = kPatchChannel; i < map.bytes.size(); i += Bitmap::kPixelBytes) {
        map.bytes[i] = kUnpatched;
    }
    // All shade goes down before any light, so firelight wins where they overlap. At full cover
    // 128 falls to 32 and then rises to 199; the other way round it would end at 55.
    for (const Spot& spot : patches) {
        PaintPatch(spot.center, spot.patch.shade, 0.0f);
    }
    for (const Spot& spot : patches) {
        PaintPatch(spot.center, spot.patch.light, 255.0f);
    }
    mapTexture.Upload(0, 0, map.size, map.bytes.data());
}

void GroundPainter::BuildGrid(const Land& shaped, Made& made) {
    const HeightGrid& surface = shaped.surface;
    Mesh land;
    land.vertices.resize(static_cast<std::size_t>(surface.rows) * static_cast<std::size_t>(surface.columns));
    // Whether each cell is under water, by rows of cells.
    std::vector<std::uint8_t> wet(static_cast<std::size_t>(std::max(surface.rows - 1, 0) * surface.columns));
    // Each call writes only its own row of vertices and of wet, which holds bytes because the
    // packed bits of a vector of bool cannot be written from several threads at once.
    InParallel(surface.rows, [&](int row) {
        for (int column = 0; column < surface.columns; ++column) {
            const Vec3 point = surface.Point(column, row);
            land.vertices[row * surface.columns + column] = {point, surface.Normal(column, row), kWhite,
                                                             PlaceInStream(shaped.rivers, XZ(point))};
            if (row + 1 < surface.rows && column + 1 < surface.columns) {
                const Vec3 middle = (point + surface.Point(column + 1, row + 1)) / 2;
                wet[row * surface.columns + column] =
                    DistanceToCourses(shaped.rivers, XZ(middle), surface.cell) < surface.cell;
            }
        }
    });
    for (const Vertex& vertex : land.vertices) {
        land.bounds.Add(vertex.position);
    }
    std::vector<std::uint32_t> water;
    const int cellColumns = surface.columns - 1;
    const int cellRows = surface.rows - 1;
    // Rounded up: 20 cells across make 3 blocks. A grid of fewer than two columns makes 0 and so
    // no blocks, which FindSeen relies on, as it steps by this number.
    made.blocksAcross = std::max(cellColumns + kBlockCells - 1, 0) / kBlockCells;
    for (int top = 0; top < cellRows && made.blocksAcross > 0; top += kBlockCells) {
        for (int left = 0; left < cellColumns; left += kBlockCells) {
            Block block{.firstLandIndex = static_cast<int>(land.indices.size()),
                        .firstWaterIndex = static_cast<int>(water.size())};
            for (int row = top; row < std::min(top + kBlockCells, cellRows); ++row) {
                for (int column = left; column < std::min(left + kBlockCells, cellColumns); ++column) {
                    for (const HeightGrid::Corner step : HeightGrid::kCellTriangles) {
                        (wet[row * surface.columns + column] != 0 ? water : land.indices)
                            .push_back((row + step.row) * surface.columns + column + step.column);
                        block.bounds.Add(surface.Point(column + step.column, row + step.row));
                    }
                }
            }
            block.landEnd = static_cast<int>(land.indices.size());
            block.waterEnd = static_cast<int>(water.size());
            made.blocks.push_back(block);
        }
    }
    // Taken before the water is added, as it is where the water's runs begin.
    made.landIndexCount = static_cast<int>(land.indices.size());
    land.indices.insert(land.indices.end(), water.begin(), water.end());
    made.grid.Add(land, {}, {});
}

void GroundPainter::PaintDistances(const Land& land, Bitmap& map) {
    // A distance of 0 becomes 0.5 and one of 1.25 becomes 0.75, so that negative distances fit
    // into a colour too.
    const auto encode = [](float distance) { return InverseLerp(-kMapReach, kMapReach, distance); };
    InParallel(map.size.height, [&](int y) {
        std::vector<Vec2> row(static_cast<std::size_t>(map.size.width));
        for (int x = 0; x < map.size.width; ++x) {
            row[x] = TexelCenterOn(land.surface, map.size, x, y);
        }
        const auto distancesTo = [&](std::span<const Course> courses) {
            // Texels that no course lowers keep kMapReach, which is stored as 1.
            std::vector<float> distances(row.size(), kMapReach);
            for (const Course& course : courses) {
                course.Lower(row, kMapReach, distances);
            }
            return distances;
        };
        const std::vector<float> toPath = distancesTo(land.paths);
        const std::vector<float> toRiver = distancesTo(land.rivers);
        for (int x = 0; x < map.size.width; ++x) {
            const Vec2 point = row[x];
            const float broad = 0.5f + 0.45f * Noise(point / 7.0f, 11) + 0.22f * Noise(point / 2.6f, 12);
            // The 1 in blue is never shown: RepaintPatches sets the whole channel before the map
            // is uploaded.
            map.Set(x, y, {encode(toPath[x]), encode(toRiver[x]), 1.0f, broad});
        }
    });
}

void GroundPainter::PaintPatch(Vec2 center, float radius, float towards) {
    const auto texels = [radius](float middle, float step, int count) {
        // With texels of 0.5, a middle of 10 and a radius of 1.2 the range is 17 up to but not
        // including 23. Where the disc misses the map, which Touches allows, the range is empty.
        return std::pair(std::max(FloorToInt((middle - radius) / step), 0),
                         std::min(CeilToInt((middle + radius) / step), count));
    };
    const Vec2 texel = TexelCenter(1, 1) - TexelCenter(0, 0);
    const Vec2 offset = center - ground->Surface().origin;
    const auto [left, right] = texels(offset.x, texel.x, map.size.width);
    const auto [bottom, top] = texels(offset.y, texel.y, map.size.height);
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            std::uint8_t& light = map.bytes[(y * map.size.width + x) * Bitmap::kPixelBytes + kPatchChannel];
            const float cover = SmoothStep(radius, radius / 4, Distance(TexelCenter(x, y), center));
            // Full cover, within a quarter of the radius, goes three quarters of the way: 128
            // becomes 32 towards 0 and 223 towards 255. A second shade on top makes 8, so overlaps
            // deepen step by step.
            light = TruncateToInt<std::uint8_t>(Lerp<float>(light, towards, cover * kPatchStrength));
        }
    }
}

Vec2 GroundPainter::TexelCenter(int x, int y) const {
    return TexelCenterOn(ground->Surface(), map.size, x, y);
}

void GroundPainter::FindSeen(const Frustum& frustum) {
    landSeen.clear();
    waterSeen.clear();
    const auto add = [](std::vector<Run>& runs, Run run) {
        if (run.first == run.end) {
            return;
        }
        // When a row is seen to its last block and the next from its first, their runs touch and
        // become one draw: 0 to 96 and 96 to 180 make 0 to 180.
        if (!runs.empty() && runs.back().end == run.first) {
            runs.back().end = run.end;
        } else {
            runs.push_back(run);
        }
    };
    const auto isSeen = [&](const Block& block) { return frustum.Sees(block.bounds); };
    for (std::size_t top = 0; top < blocks.size(); top += static_cast<std::size_t>(blocksAcross)) {
        const std::span row = std::span(blocks).subspan(top, static_cast<std::size_t>(blocksAcross));
        const auto first = std::ranges::find_if(row, isSeen);
        if (first == row.end()) {
            continue;
        }
        // This search cannot fail, as the one from the front found a block. Blocks between the two
        // are drawn even if unseen, to keep the row to one run each for land and water.
        const Block& last = *std::find_if(row.rbegin(), row.rend(), isSeen);
        add(landSeen, {first->firstLandIndex, last.landEnd});
        add(waterSeen, {first->firstWaterIndex, last.waterEnd});
    }
}

void GroundPainter::SetPaint(const Shader& shader) const {
    const HeightGrid& surface = ground->Surface();
    const GroundLook& look = ground->Look();
    const auto setRamp = [&](const char* dark, const char* light, const Paint& paint) {
        shader.Set(dark, paint.low);
        shader.Set(light, paint.high);
    };
    shader.Use();
    shader.Set("uMapArea", Color{surface.origin.x, surface.origin.y, surface.Size().x, surface.Size().y});
    // The map's distances are stored as shares of this reach.
    shader.Set("uMapReach", kMapReach);
    setRamp("uGrassDark", "uGrassLight", look.field);
    setRamp("uDirtDark", "uDirtLight", look.path);
    setRamp("uRockDark", "uRockLight", look.cliff);
    setRamp("uDeep", "uShallow", look.water);
    shader.Set("uBank", look.bank.high);
    shader.Set("uPaving", look.paved ? 1.0f : 0.0f);
    shader.Set("uFlow", look.flow);
}

}  // namespace tolvane::engine
