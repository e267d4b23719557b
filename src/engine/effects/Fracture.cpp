/*
 * Replaces an entity with flying debris. Shatter bakes its enabled models into one mesh on a new
 * entity and hides the original. The first Draw has Break split that mesh into shapes; Chop hands
 * them to Throw, either as they are or as a grid of rough balls, and Throw settles each piece's
 * launch, spin, life and floor. After that Draw derives each pose from the age alone, and the
 * shards stay unchanged.
 */
#include "engine/effects/Fracture.h"

#include "engine/base/Random.h"
#include "engine/effects/Bounce.h"
#include "engine/models/Ground.h"
#include "engine/models/Model.h"
#include "engine/models/Noise.h"
#include "engine/models/Shapes.h"

namespace tolvane::engine {
namespace {

/// A shape with two sides longer than this share of the whole's longest is chopped into chunks. Planks, poles
/// and small parts fly as they are.
constexpr float kLargestShare = 0.45f;
constexpr float kLargestChunk = 1.4f;
constexpr int kMostCuts = 3;  ///< Along each axis of a shape.
constexpr float kChunkRoughness = 0.25f;
constexpr float kThickestChunk = 0.8f;  ///< Of its cell, since much of a shape's box is empty.

constexpr float kFall = 24.0f;  ///< Stronger than true gravity, under which toys this size seem to float.
constexpr Vec2 kOutwardSpeed{2.0f, 6.0f};
constexpr Vec2 kUpwardSpeed{4.0f, 10.0f};
constexpr Vec2 kSpin{150.0f, 520.0f};
constexpr float kShortestLife = 0.6f;  ///< Of the lifetime.
constexpr float kShrinkTime = 0.4f;    ///< Seconds.

Color AverageColor(const Mesh& mesh) {
    // The sum is divided by the number of vertices, so there has to be one. Break leaves empty
    // shapes out.
    Color sum = kClear;
    for (const Vertex& vertex : mesh.vertices) {
        sum = sum + vertex.color;
    }
    return (sum * (1.0f / static_cast<float>(mesh.vertices.size()))).WithAlpha(1.0f);
}

std::array<float, 3> SortedSides(const Bounds& bounds) {
    std::array sides{bounds.Size().x, bounds.Size().y, bounds.Size().z};
    std::ranges::sort(sides);
    return sides;
}

}  // namespace

void Fracture::Shatter(Ref<Entity> whole) {
    if (!whole->IsActive()) {
        return;
    }
    const Ref<Fracture> fracture = Entity::Create("Fracture")->Add<Fracture>();
    whole->ForEach<Model>([&](const Model& model) {
        if (model.IsEnabled()) {
            fracture->intact.Append(model.Bake());
        }
    });
    fracture->startTime = Clock::Now();
    // Throw gives no shard a life longer than kLifetime, so none is cut off by this.
    fracture->entity->Destroy(kLifetime);
    whole->SetActive(false);
}

void Fracture::Draw(DrawList& list) {
    // Having no shards means that the break is still to come. If no model was baked there is
    // nothing to break, and nothing is drawn.
    if (shards.empty() && !intact.IsEmpty()) {
        Break();
    }
    const auto age = static_cast<float>(Clock::Now() - startTime);
    for (const Shard& shard : shards) {
        if (age < shard.life) {
            const Bounce bounce = Bounce::After(age, shard.start.y - shard.floor, shard.velocity.y, kFall);
            const Vec3 position =
                (shard.start + shard.velocity * bounce.travel).WithY(shard.floor + bounce.height);
            // The scale goes from 1 to 0 over the last 0.4 seconds of the shard's life.
            list.Add(shard.mesh, Affine::Of(position, Quat::AngleAxis(shard.spin * bounce.travel, shard.axis),
                                            kOne * SmoothStep(0.0f, kShrinkTime, shard.life - age)));
        }
    }
}

void Fracture::Break() {
    for (const Mesh& shape : intact.SplitIntoShapes()) {
        if (!shape.IsEmpty()) {
            Chop(shape);
        }
    }
}

void Fracture::Chop(const Mesh& shape) {
    const float largest = std::min(SortedSides(intact.bounds).back() * kLargestShare, kLargestChunk);
    // The middle side decides. A plank of 4 by 0.3 by 0.1 that is the whole itself gets a limit of
    // 1.4, and its 0.3 is below that, so it flies in one piece.
    if (SortedSides(shape.bounds)[1] <= largest) {
        Throw(shape);
        return;
    }
    // At a limit of 1.4 a side of 3 gives 2 cells and one of 10 stops at 3. A thin side still gets
    // 1, which keeps the divisions below from 0.
    const auto cuts = [&](float side) { return std::clamp(RoundToInt(side / largest), 1, kMostCuts); };
    const Vec3 size = shape.bounds.Size();
    const std::array counts{cuts(size.x), cuts(size.y), cuts(size.z)};
    const auto vector = [](int x, int y, int z) {
        return Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    };
    const Vec3 cell{size.x / static_cast<float>(counts[0]), size.y / static_cast<float>(counts[1]),
                    size.z / static_cast<float>(counts[2])};
    const Color color = AverageColor(shape);
    for (int i = 0; i < counts[0] * counts[1] * counts[2]; ++i) {
        // Unrolls i into a cell, x first. With counts of 2, 3 and 2, an i of 9 is cell (1, 1, 1).
        const Vec3 place = vector(i % counts[0], i / counts[0] % counts[1], i / (counts[0] * counts[1]));
        Mesh chunk = shapes::Ball(Min(cell, kOne * kLargestChunk) * kThickestChunk, 1, kChunkRoughness, i);
        chunk.Facet();
        for (Vertex& vertex : chunk.vertices) {
            vertex.color = color;
        }
        Mesh placed;
        placed.Append(chunk, {.origin = shape.bounds.min + Scale(place + kOne / 2.0f, cell)});
        Throw(placed);
    }
}

void Fracture::Throw(const Mesh& piece) {
    RandomStream& random = DecorRandom();
    Shard& shard = shards.emplace_back();
    shard.start = piece.bounds.Center();
    // Moved to have its middle at the origin, so that Draw can spin it in place and shift it by
    // its position.
    shard.mesh.Append(piece, {.origin = -shard.start});
    // The random part also gives a heading to pieces straight above the middle, whose own flat
    // offset is zero.
    const Vec3 outward =
        (shard.start - intact.bounds.Center()).Flat().Normalized() + random.InsideUnitSphere();
    shard.velocity = outward.Flat().Normalized() * random.Range(kOutwardSpeed.x, kOutwardSpeed.y) +
                     kUp * random.Range(kUpwardSpeed.x, kUpwardSpeed.y);
    shard.axis = random.InsideUnitSphere();
    shard.spin = random.Range(kSpin.x, kSpin.y);
    shard.life = kLifetime.count() * random.Range(kShortestLife, 1.0f);

    // Where the piece is back at its starting height: a rise of 6 takes 2 * 6 / 24, or 0.5
    // seconds. This spot serves to look up the ground.
    const Vec3 landing = shard.start + shard.velocity.Flat() * (2.0f * shard.velocity.y / kFall);
    const Ref<Ground> ground = Ground::At(landing);
    const float level = ground ? ground->HeightAt(landing) : intact.bounds.min.y;
    // Half the thinnest side lets the piece lie flat on the ground. The floor is never above the
    // start, or the piece would jump up to it at once.
    shard.floor = std::min(level + SortedSides(piece.bounds).front() / 2.0f, shard.start.y);
}

}  // namespace tolvane::engine
