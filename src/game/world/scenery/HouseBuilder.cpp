/*
 * Spawns a w by l by h grid of blocks one unit apart when the component starts, keeps them in
 * `building` and then activates them one after another. Break passes a block on to those in the
 * list that are not yet marked `breaked`.
 */
#include "game/world/scenery/HouseBuilder.h"

namespace tolvane {
namespace {

const RegisterComponents<HouseBuilder> registered;

}  // namespace

void HouseBuilder::Describe(Fields& fields) {
    fields.Required("part", part);
    fields.Required("w", w);
    fields.Required("l", l);
    fields.Required("h", h);
}

void HouseBuilder::OnStart() {
    for (int i = 0; i < w; ++i) {
        for (int j = 0; j < l; ++j) {
            for (int k = 0; k < h; ++k) {
                const Ref<BuildingPart> block = part.Spawn(transform);
                // The counter j becomes z and k becomes the height, so the block named 2_0_1 sits
                // at (2, 1, 0).
                block->transform->SetLocalPosition(
                    {static_cast<float>(i), static_cast<float>(k), static_cast<float>(j)});
                block->entity->name = Concat(i, "_", j, "_", k);
                building.push_back(block);
            }
        }
    }
    Activate();
}

Task HouseBuilder::Activate() {
    for (const Ref<BuildingPart> block : building) {
        const Task activation = block->Activate(this);
        co_await activation;
    }
    Log::Error("All Parts Activated");
}

void HouseBuilder::Break(Ref<BuildingPart> buildingPart) {
    for (const Ref<BuildingPart>& block : building) {
        if (!block->breaked) {
            block->CheckBreaked(buildingPart);
        }
    }
}

}  // namespace tolvane
