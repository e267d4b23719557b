/*
 * Keeps the analytics object across scene loads and marks it as started after a short wait.
 */
#include "game/core/data/Facades.h"

namespace tolvane {
namespace {

const RegisterComponents<Ads, GA, GooglePlay> registered;

constexpr auto kAnalyticsStartTime = 100ms;

}  // namespace

void GA::OnCreate() {
    init = this;
    entity->KeepAcrossLoads();
}

Task GA::Activate() {
    if (inited) {
        co_return;
    }
    co_await Wait(kAnalyticsStartTime);
    // Set only after the wait, so a level event that comes earlier is logged as not inited.
    inited = true;
    Log::Error("GA Inited");
}

void GA::LevelControllEvents(int /*buildIndex*/) const {
    if (!inited) {
        Log::Error("GA NOT Inited");
    }
}

}  // namespace tolvane
