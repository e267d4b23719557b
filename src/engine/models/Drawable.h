#pragma once

#include <list>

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
        for (Drawable* drawable : all) {
            if (drawable->IsRunning() && layers.Contains(drawable->entity->GetLayer())) {
                visit(*drawable);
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
    static inline std::list<Drawable*> all;
    static inline int sceneryRevision = 0;

    std::list<Drawable*>::iterator place;
};

/// A Drawable that is part of the scenery whenever it runs.
class Scenery : public Drawable {
private:
    void OnEnable() final { SceneryChanged(); }
    void OnDisable() final { SceneryChanged(); }
};

}  // namespace tolvane::engine
