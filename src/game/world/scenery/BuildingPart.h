#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/widgets/Pointer.h"
#include "game/Game.h"

namespace tolvane {

class HouseBuilder;

/// One block of a house. A touch shatters it, and it falls after the last of the blocks it rests on.
class BuildingPart final : public Component, public TapHandler {
public:
    void Describe(Fields& fields) override;

    /// Finds the blocks it rests on.
    Task Activate(Ref<HouseBuilder> houseBuilder);
    /// After `delay` milliseconds.
    Task Break(int delay);
    /// Falls if `buildingPart` was the last of its supports.
    void CheckBreaked(Ref<BuildingPart> buildingPart);

    void OnTap(const Pointer& pointer) override;

    List<Ref<BuildingPart>> myBaseParts;
    bool breaked = false;

private:
    float radius = 0.0f;  ///< Of the look for supports.
    Asset<AudioClip> breakSound;
    Ref<HouseBuilder> hB;
};

}  // namespace tolvane
