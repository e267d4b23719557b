#pragma once

#include "engine/models/Mesh.h"
#include "engine/models/Paint.h"
#include "engine/scene/Asset.h"

namespace tolvane::engine {

class ModelAsset;

/// A shape's paint. It may be a name that only its model knows, and then `known` is false.
struct ShapePaint {
    Paint paint;
    bool known = true;
};

template <>
struct Codec<ShapePaint> {
    static void Read(const Node& node, ShapePaint& value, Reader& reader);
};

/// One line of a model: a form, its paint, where it goes and how it repeats. See docs/models.md.
struct Shape {
    enum class Mirror { none, x, z, xz };

    struct Repeat {
        void Describe(Fields& fields);

        int count = 1;
        Vec3 step;
        Vec3 turn;  ///< Each copy is turned this much more about the origin of the model or group.
    };

    void Describe(Fields& fields);

    /// The white form, for a shape that is neither a model nor a group.
    Mesh Form(int copy) const;
    /// Where each copy goes.
    std::vector<Affine> Placements() const;
    /// The first name used here or below that is neither in the palette nor in `own`; empty when all are.
    std::string UnknownPaint(const Repaints& own) const;

    std::optional<Vec3> box;
    std::optional<Vec3> ball;
    std::optional<Vec2> cylinder;  ///< Radius and height.
    std::optional<std::array<Vec3, 2>> beam;
    std::vector<Vec2> lathe;
    std::vector<Vec2> prism;
    Asset<ModelAsset> model;
    std::vector<Shape> group;

    float bevel = 0.07f;
    Vec2 taper{1.0f, 1.0f};
    float width = 0.2f;
    float depth = 0.2f;
    int sides = 0;  ///< 0 is a square beam, or ten sides for what is turned.
    float jag = 0.0f;
    int detail = 2;
    float noise = 0.0f;
    int seed = 0;
    float flat = 0.0f;
    bool upright = false;  ///< Lit as level ground is, so that grass melts into it.

    std::optional<ShapePaint> color;
    Repaints colors;
    float shade = 1.0f;
    float vary = 0.0f;
    float gloss = 0.0f;
    float glow = 0.0f;

    Vec3 at;
    Vec3 turn;
    Vec3 scale = kOne;
    std::vector<Vec3> copies;
    Repeat repeat;
    int ring = 1;
    Mirror mirror = Mirror::none;
    float jitter = 0.0f;  ///< Degrees by which each copy is knocked askew.

private:
    void DescribeForm(Fields& fields);
    void DescribePlace(Fields& fields);
    Mesh Beam() const;
    Mesh Cylinder(Vec2 size) const;
};

}  // namespace tolvane::engine
