#pragma once

#include "engine/base/Random.h"
#include "engine/models/Ground.h"
#include "engine/models/ModelAsset.h"
#include "engine/scene/Template.h"

namespace tolvane::engine {

/// Stands things on the ground by rule, the same way on every run. Its points are [x, z] from its entity's
/// position. `models` become scenery, which costs no entities and nothing at all when nothing is drawn;
/// `templates` become child entities, for what needs a collider or a behaviour.
class Placer : public Scenery {
public:
    void Describe(Fields& fields) override;
    void AddScenery(std::vector<Prop>& props) final;

    struct Spot {
        Vec3 position;
        float yaw = 0.0f;
    };

    std::vector<Spot> Spots() const;

protected:
    /// Whether the point keeps its distance from paths, rivers and the strips to keep off.
    bool IsFree(Vec3 point) const;
    Vec3 OnGround(Vec2 point) const;

    /// How far to stay from paths and rivers; with none, they are no hindrance.
    std::optional<float> clear;
    Vec2 scale{1.0f, 1.0f};  ///< The least and the most.

private:
    virtual std::vector<Spot> FindSpots(RandomStream& random) const = 0;
    void OnCreate() final;

    std::vector<Asset<ModelAsset>> models;
    std::vector<Template<>> templates;
    std::vector<Strip> keepOff;
    int seed = 0;
    float vary = 0.06f;  ///< Of each model's brightness.
    float lift = 0.0f;
    mutable std::vector<Course> keepOffCourses;
    std::optional<std::vector<Prop>> placed;
};

}  // namespace tolvane::engine
