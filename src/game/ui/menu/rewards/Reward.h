#pragma once

#include "game/core/data/ItemSO.h"

namespace tolvane {

/// One step of a reward track: money, gold, or percent of the item that is being unlocked.
struct Reward {
    void Describe(Fields& fields);

    bool IsProgress() const { return item->itemID == ItemSO::kProgressID; }
    /// For progress it is the picture of the item being unlocked, which is drawn now if there is none. None
    /// when no item is left.
    Picture Icon() const;
    /// Pays and saves. `from` is where the icons fly from.
    void Pay(Ref<Transform> from) const;

    Asset<ItemSO> item;
    int count = 0;
};

/// How a cell of a track shows its reward.
enum class RewardState { Taken, Collectable, Locked, Coming };

}  // namespace tolvane
