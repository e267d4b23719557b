#pragma once

#include "game/world/zones/LandingZone.h"

namespace tolvane {

/// The landing place of a rescue that goes to plan.
class HelicopterZone final : public LandingZone {
public:
    void Activate() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace tolvane
