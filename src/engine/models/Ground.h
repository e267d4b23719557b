#pragma once

#include "engine/models/Course.h"
#include "engine/models/Drawable.h"
#include "engine/models/Paint.h"
#include "engine/scene/Asset.h"

namespace tolvane::engine {

/// The paints of a kind of land, from content/grounds/.
struct GroundLook {
    static constexpr std::string_view kFolder = "grounds";

    void Describe(Fields& fields);

    Paint field{Color::Hex(0x62AE3E), Color::Hex(0x93CF4E)};
    Paint path{Color::Hex(0xCE9C5A), Color::Hex(0xE9C480)};
    Paint cliff{Color::Hex(0x7C8496), Color::Hex(0xA9ADB8)};
    Paint bank = Paint::Of(Color::Hex(0xDEC48C));
    Paint water{Color::Hex(0x1E8ED2), Color::Hex(0x52D6DE)};  ///< Deep, then shallow.
    bool paved = false;                                       ///< Paths are of flagstones.
    float flow = 1.6f;                                        ///< Of rivers, in units a second.
};

/// A band of land as content gives it: [x, z] points and a width. With one point it is a disc.
struct Strip {
    void Describe(Fields& fields);
    /// With its points moved by `shift`.
    Course ToCourse(Vec2 shift = {}) const;

    std::vector<Vec2> points;
    float width = 0.0f;
    bool curved = true;
};

/// A rectangle of land described by rule. Its points are [x, z] from its entity's position, at which it is
/// level; the entity's rotation and scale are ignored, and it must not move.
class Ground final : public Scenery {
public:
    Ground() { all.push_back(this); }
    ~Ground() override { std::erase(all, this); }

    void Describe(Fields& fields) override;
    void Draw(DrawList& list) override { list.AddSurface(Surface()); }

    /// The active ground over or under the point, or none.
    static Ref<Ground> At(Vec3 point);

    /// What is stood on, river beds included.
    const HeightGrid& Heights() const { return Shaped().heights; }
    /// What is seen: the same, with the rivers filled.
    const HeightGrid& Surface() const { return Shaped().surface; }
    float HeightAt(Vec3 point) const { return Heights().HeightAt(XZ(point)); }

    /// From the nearest edge: negative inside, and never more than `reach`.
    float DistanceToPath(Vec3 point, float reach) const {
        return DistanceToCourses(Paths(), XZ(point), reach);
    }
    float DistanceToWater(Vec3 point, float reach) const {
        return DistanceToCourses(Rivers(), XZ(point), reach);
    }
    bool IsWater(Vec3 point) const { return DistanceToWater(point, 0.0f) < 0.0f; }

    std::span<const Course> Paths() const { return Shaped().paths; }
    std::span<const Course> Rivers() const { return Shaped().rivers; }
    const GroundLook& Look() const;

private:
    /// Land raised, or lowered, by `height`, with sides that are `slope` wide.
    struct Rise : Strip {
        void Describe(Fields& fields);

        float height = 0.0f;
        float slope = 3.0f;
    };

    struct Land {
        std::vector<Course> paths;
        std::vector<Course> rivers;
        std::vector<Course> rises;
        HeightGrid heights;
        HeightGrid surface;
    };

    const Land& Shaped() const;
    void ShapeGrids(Land& shaped) const;
    float DryHeight(const Land& shaped, Vec2 point) const;

    static inline std::vector<Ground*> all;

    Vec2 from;
    Vec2 to;
    float cell = 1.0f;
    float roughness = 0.0f;  ///< How high the bumps away from paths are.
    int seed = 0;
    Asset<GroundLook> look;
    std::vector<Strip> paths;
    std::vector<Strip> rivers;
    std::vector<Rise> rises;
    mutable std::optional<Land> land;
};

}  // namespace tolvane::engine
