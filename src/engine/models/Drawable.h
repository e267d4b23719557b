#pragma once

#include <cstdint>
#include <vector>

#include "engine/models/DrawList.h"
#include "engine/scene/Entity.h"

namespace tolvane::engine {

/// What a prop does to the ground around it, as radii.
struct Patch {
    Patch operator*(float scale) const { return {shade * scale, light * scale}; }

    float shade = 0.0f;
    float light = 0.0f;
};

/// A mesh that stands still, which the renderer merges with its neighbours and keeps.
struct Prop {
    bool operator==(const Prop& other) const;

    const Mesh* mesh = nullptr;
    Affine placement;
    Color tint;
    Patch patch;
    bool castsShadow = true;
};

/// A component that can be seen. The renderer asks those that are running for their part of each picture.
/// Nothing asks when nothing is drawn, so what they do here must never matter to the game.
class Drawable : public Component {
public:
    ~Drawable() override;

    virtual void Draw(DrawList& /*list*/) {}
    /// Asked only after some Drawable has called SceneryChanged.
    virtual void AddScenery(std::vector<Prop>& /*props*/) {}

    /// Visits the running ones on these layers, oldest first.
    template <class Visit>
    static void ForEach(LayerMask layers, Visit visit) {
        // By index, so that one starting or stopping meanwhile, which a visit should never cause, cannot
        // leave the loop reading freed memory.
        for (std::size_t i = 0; i < running.size(); ++i) {
            Drawable& drawable = *running[i];
            if (layers.Contains(drawable.entity->GetLayer())) {
                visit(drawable);
            }
        }
    }

    /// One that throws is a fault, and the others are still drawn.
    static void DrawAll(LayerMask layers, DrawList& list);
    static int SceneryRevision() { return sceneryRevision; }

protected:
    Drawable();

    static void SceneryChanged() { ++sceneryRevision; }

private:
    /// Called only when it changes.
    void RunningChanged() final;
    void Unlist();
    /// Where it stands, or would stand, among the running, found by its age.
    std::vector<Drawable*>::iterator Place();

    /// Only the running ones, oldest first: a scene holds many more that wait in pools or stay hidden, and
    /// looking at each of those every picture cost a missed cache line each.
    static inline std::vector<Drawable*> running;
    static inline std::uint64_t made = 0;
    static inline int sceneryRevision = 0;

    const std::uint64_t age = made++;
};

/// A Drawable that is part of the scenery whenever it runs.
class Scenery : public Drawable {
private:
    void OnEnable() final { SceneryChanged(); }
    void OnDisable() final { SceneryChanged(); }
};

}  // namespace tolvane::engine
