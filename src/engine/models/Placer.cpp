/*
 * Finds spots from a seed and fills them with either drawn props or spawned entities. Both ways go
 * through Spots(), which lays out the strips to keep off and then hands a fresh random stream to
 * the subclass's FindSpots(). The subclass uses OnGround() and IsFree() to set heights and turn
 * points down. Props are worked out on the first request and kept, so a later move of the entity
 * does not shift them.
 */
#include "engine/models/Placer.h"

namespace tolvane::engine {

void Placer::Describe(Fields& fields) {
    fields.Optional("models", models);
    fields.Optional("templates", templates);
    fields.Check(models.empty() != templates.empty(), "it places either models or templates");
    fields.Optional("seed", seed);
    fields.Optional("scale", scale);
    fields.Optional("vary", vary);
    fields.Optional("lift", lift);
    fields.Optional("clear", clear);
    fields.Optional("keepOff", keepOff);
}

void Placer::AddScenery(std::vector<Prop>& props) {
    if (models.empty()) {
        return;
    }
    if (!placed) {
        placed.emplace();
        // The complemented seed gives choice, size and tint a stream apart from the one that finds
        // the spots, so another draw here moves nothing.
        RandomStream random(~static_cast<std::uint64_t>(seed));
        for (const auto& [position, yaw] : Spots()) {
            const ModelAsset& model = *random.Pick(models);
            const float size = random.Range(scale.x, scale.y);
            const Color tint = (kWhite * (1.0f + random.Range(-vary, vary))).WithAlpha(1.0f);
            placed->push_back({&model.WholeMesh(),
                               Affine::Of(position, Quat::AngleAxis(yaw, kUp), kOne * size), tint,
                               model.patch * size, model.castsShadow});
        }
    }
    props.insert(props.end(), placed->begin(), placed->end());
}

std::vector<Placer::Spot> Placer::Spots() const {
    // IsFree() reads these courses, so they must be rebuilt before FindSpots() runs.
    keepOffCourses.clear();
    for (const Strip& strip : keepOff) {
        keepOffCourses.push_back(strip.ToCourse(XZ(transform->Position())));
    }
    RandomStream random(seed);
    return FindSpots(random);
}

bool Placer::IsFree(Vec3 point) const {
    if (DistanceToCourses(keepOffCourses, XZ(point), 0.0f) < 0.0f) {
        return false;
    }
    const Ref<Ground> ground = Ground::At(point);
    if (!ground || !clear) {
        return true;
    }
    // A negative `clear` accepts distances down to that value, while the reach stays at 0.
    const float reach = std::max(*clear, 0.0f);
    return std::min(ground->DistanceToPath(point, reach), ground->DistanceToWater(point, reach)) >= *clear;
}

Vec3 Placer::OnGround(Vec2 point) const {
    const Vec3 level = transform->Position() + Vec3{point.x, 0.0f, point.y};
    const Ref<Ground> ground = Ground::At(level);
    // Without ground the entity's own height serves; `lift` is added either way.
    return level.WithY((ground ? ground->Surface().HeightAt(XZ(level)) : level.y) + lift);
}

void Placer::OnCreate() {
    if (templates.empty()) {
        return;
    }
    RandomStream random(~static_cast<std::uint64_t>(seed));
    for (const auto& [position, yaw] : Spots()) {
        const Ref<Entity> copy = random.Pick(templates).Spawn(position, Quat::AngleAxis(yaw, kUp), transform);
        // The drawn size multiplies the template's own scale.
        copy->transform->SetLocalScale(copy->transform->LocalScale() * random.Range(scale.x, scale.y));
    }
}

}  // namespace tolvane::engine
