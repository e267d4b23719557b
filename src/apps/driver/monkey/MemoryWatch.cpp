#include "apps/driver/monkey/MemoryWatch.h"

#include <fstream>

#include <unistd.h>

#include "engine/scene/Scenes.h"
#include "game/core/data/GameData.h"

namespace tolvane {
namespace {

/// Some templates are only read when first used, and a few tasks are under way as the menu loads.
constexpr Footprint kLeeway{.entities = 100, .tasks = 10, .tweens = 10, .residentMiB = 24};
/// What is only under way is gone by the next return; a leak is not.
constexpr int kReturnsToBeSure = 3;

int CountTree(const Transform& top) {
    int count = 1;
    for (const Transform* child : top.Children()) {
        count += CountTree(*child);
    }
    return count;
}

int ResidentMiB() {
#ifdef __SANITIZE_ADDRESS__
    return 0;  // The sanitizer holds freed memory back, and looks for leaks itself.
#else
    long pages = 0;
    long residentPages = 0;
    std::ifstream("/proc/self/statm") >> pages >> residentPages;
    return static_cast<int>(residentPages * sysconf(_SC_PAGESIZE) / (1L << 20));
#endif
}

/// The scene's own go with it, and are the more the more the player owns.
int EntitiesOutsideScene() {
    return World::Current().EntityCount() - CountTree(*Scenes::ActiveRoot()->transform);
}

bool Exceeds(const Footprint& now, const Footprint& before) {
    const auto grew = [&](int Footprint::*count) { return now.*count > before.*count + kLeeway.*count; };
    return std::ranges::any_of(
        std::array{&Footprint::entities, &Footprint::tasks, &Footprint::tweens, &Footprint::residentMiB},
        grew);
}

}  // namespace

Footprint Footprint::Now() {
    return {EntitiesOutsideScene(), Tasks::Count(), Tweens::Count(), ResidentMiB()};
}

void Footprint::Describe(Fields& fields) {
    fields.Optional("entities", entities);
    fields.Optional("tasks", tasks);
    fields.Optional("tweens", tweens);
    fields.Optional("residentMiB", residentMiB);
}

void MemoryWatch::SceneLoaded() {
    warmingUp |= known.insert(Scenes::ActiveName()).second;
    if (Scenes::ActiveIndex() != GameData::kMenuScene) {
        return;
    }
    ++returns;
    latest = Footprint::Now();
    if (std::exchange(warmingUp, false)) {
        baseline = latest;
    }
    returnsAboveBaseline = Exceeds(latest, baseline) ? returnsAboveBaseline + 1 : 0;
    if (returnsAboveBaseline >= kReturnsToBeSure) {
        throw std::runtime_error(
            Concat("the game has grown from ", ToJson(baseline), " to ", ToJson(latest)));
    }
}

}  // namespace tolvane
