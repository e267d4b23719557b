#pragma once

#include "game/world/enemies/Ability.h"
#include "game/world/zones/NextZone.h"

namespace tolvane {

/// While it is open, drops volleys of shells where the player is running to.
class ArtilleryZone final : public NextZone {
public:
    void Describe(Fields& fields) override;

    void Activate() override;
    /// Shells that are announced already still land.
    void Deactivate() override;

    bool active = false;

private:
    Task FireVolleys(CancelToken token);
    /// Answers whether there was ground to aim at.
    bool AnnounceShell() const;

    AbilityAsset ability;
    LayerMask mask;  ///< What counts as ground.
    CancelSource tokenSource;
};

}  // namespace tolvane
