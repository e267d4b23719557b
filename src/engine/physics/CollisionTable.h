#pragma once

#include <array>

#include "engine/scene/Layers.h"

namespace tolvane::engine {

/// Which layers meet which, as content/physics.yaml says.
class CollisionTable final : public Object {
public:
    static const CollisionTable& Current();
    CollisionTable();

    void Describe(Fields& fields);

    bool Collide(Layer a, Layer b) const { return partners.at(a.index).Contains(b); }

    /// Sleeping bodies wake when a collider of these layers moves or goes from under them.
    LayerMask scenery;
    LayerMask seenByTriggers;

private:
    struct Rule {
        void Describe(Fields& fields);

        LayerMask layers;
        LayerMask hit;
    };

    List<Rule> collisions;
    std::array<LayerMask, 32> partners;
};

}  // namespace tolvane::engine
