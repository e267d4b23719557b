/*
 * Loads the layer rules and expands them into one partner mask per layer, so that Collide is a
 * single lookup instead of a walk over the rules.
 */
#include "engine/physics/CollisionTable.h"

#include "engine/scene/Content.h"
#include "engine/scene/Runtime.h"

namespace tolvane::engine {
namespace {

const ContentCheck check([] { CollisionTable::Current(); });

}  // namespace

const CollisionTable& CollisionTable::Current() {
    return Runtime::Use<CollisionTable>();
}

CollisionTable::CollisionTable() {
    Reader reader;
    ReadValue(Content::File("physics.yaml"), *this, reader);
    reader.Finish();
    for (int index = 0; index < std::ssize(partners); ++index) {
        for (const Rule& rule : collisions) {
            // Each rule is entered from both sides, which makes the order of Collide's arguments
            // irrelevant: with layers {1} and hit {2, 3}, partners[1] gains 2 and 3, and the next
            // line gives 1 to partners[2] and partners[3].
            partners[index].bits |= rule.layers.Contains({index}) ? rule.hit.bits : 0;
            partners[index].bits |= rule.hit.Contains({index}) ? rule.layers.bits : 0;
        }
    }
}

void CollisionTable::Describe(Fields& fields) {
    fields.Required("scenery", scenery);
    fields.Required("collisions", collisions);
    fields.Required("seenByTriggers", seenByTriggers);
}

void CollisionTable::Rule::Describe(Fields& fields) {
    fields.Required("layers", layers);
    fields.Required("hit", hit);
}

}  // namespace tolvane::engine
