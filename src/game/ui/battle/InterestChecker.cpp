/*
 * Waits one second of real time, which the game's time scale does not stretch, and then asks GUI
 * for a marker for each listed area.
 */
#include "game/ui/battle/InterestChecker.h"

#include "game/ui/battle/GUI.h"

namespace tolvane {
namespace {

const RegisterComponents<InterestChecker> registered;

constexpr auto kGatherTime = 1000ms;

}  // namespace

void InterestChecker::UpdateZones(const List<Ref<InterestArea>>& interests) {
    for (const Ref<InterestArea>& area : interests) {
        // An area that is null by the end of the wait gets no marker.
        if (area) {
            GUI::inst->CreateUIInterest(area);
        }
    }
}

void InterestChecker::OnStart() {
    Gather();
}

Task InterestChecker::Gather() {
    co_await WaitRealTime(kGatherTime);
    UpdateZones(activeInterests);
}

}  // namespace tolvane
