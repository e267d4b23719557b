#pragma once

#include "game/core/battle/InterestArea.h"

namespace tolvane {

/// Gathers the level's wishes for off-screen markers while the battle starts, and then has them built, once.
class InterestChecker final : public Component {
public:
    static void UpdateZones(const List<Ref<InterestArea>>& interests);

    List<Ref<InterestArea>> activeInterests;

private:
    void OnStart() override;

    Task Gather();
};

}  // namespace tolvane
