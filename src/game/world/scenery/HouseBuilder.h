#pragma once

#include "game/world/scenery/BuildingPart.h"

namespace tolvane {

/// Stacks a house out of blocks when the level starts.
class HouseBuilder final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Has the blocks find their supports, one a frame.
    Task Activate();
    /// Tells the blocks that still stand of one that has gone.
    void Break(Ref<BuildingPart> buildingPart);

    List<Ref<BuildingPart>> building;

private:
    void OnStart() override;

    Template<BuildingPart> part;
    // Blocks along x, along z and upward.
    int w = 0;
    int l = 0;
    int h = 0;
};

}  // namespace tolvane
