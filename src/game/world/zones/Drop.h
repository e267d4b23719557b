#pragma once

#include "engine/models/Model.h"
#include "engine/widgets/text/Text.h"
#include "game/Game.h"

namespace tolvane {

struct ItemSO;

/// A pooled item that slides out from where it was dropped, and flies to the player once he comes near.
class Drop final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Drops `c` of the item at `ow`, for the player `pl`.
    void DropItem(Ref<Transform> ow, const ItemSO& itemSO, Ref<Transform> pl, int c);
    void Reset();
    void DeleteObj() { entity->Destroy(); }

    int count = 0;
    const ItemSO* item = nullptr;
    bool _activateCollect = false;  ///< Its flight has begun.

private:
    void Dress();
    void SlideOut();
    Routine AwaitPlayer(Ref<Transform> player);
    Routine FlyTo(Ref<Transform> player);

    float moveSpeed = 2.0f;
    Ref<Model> meshFilter;    ///< Is given the item's shape.
    Ref<Model> meshRenderer;  ///< Is given its material.
    Ref<Text> textMesh;

    Ref<Transform> owner;
    Task cor;
    bool _grabbed = false;
};

}  // namespace tolvane
