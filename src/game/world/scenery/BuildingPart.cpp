/*
 * Breaks a house block by block. Activate notes the blocks found just below, a tap or the loss of
 * all of them starts Break, and Break reports to the HouseBuilder once the block has shattered.
 */
#include "game/world/scenery/BuildingPart.h"

#include "engine/audio/Audio.h"
#include "engine/effects/Fracture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/world/scenery/HouseBuilder.h"

namespace tolvane {
namespace {

const RegisterComponents<BuildingPart> registered;

constexpr float kProbeDepth = 0.95f;
constexpr int kFallDelayMs = 100;

}  // namespace

void BuildingPart::Describe(Fields& fields) {
    fields.Required("radius", radius);
    fields.Optional("breakSound", breakSound);
}

Task BuildingPart::Activate(Ref<HouseBuilder> houseBuilder) {
    co_await NextFrame();
    hB = houseBuilder;
    const Vec3 below = transform->Position() + kDown * kProbeDepth;
    for (const Ref<Collider>& found : Physics::OverlapSphere(below, radius)) {
        // The sphere can touch the block's own collider, and a block that rested on itself would
        // never lose its last support.
        if (found->entity == entity) {
            continue;
        }
        Log::Error("Hit: ", found->entity->name);
        if (const Ref<BuildingPart> support = found->entity->Get<BuildingPart>()) {
            myBaseParts.push_back(support);
        }
    }
}

void BuildingPart::OnTap(const Pointer& /*pointer*/) {
    // Until Activate has set hB there is no house to report to, so taps do nothing.
    if (hB && !breaked) {
        Break(0);
    }
}

Task BuildingPart::Break(int delay) {
    // Set before the wait, so that a tap during the delay cannot break it twice.
    breaked = true;
    co_await Wait(std::chrono::milliseconds(delay));
    Audio::PlayAt(breakSound, transform->Position());
    Fracture::Shatter(entity);
    hB->Break(this);
}

void BuildingPart::CheckBreaked(Ref<BuildingPart> buildingPart) {
    const auto isBreaking = [](const Ref<BuildingPart>& support) { return support->breaked; };
    // A block without supports passes all_of, since the list is empty. Contains keeps it standing.
    if (myBaseParts.Contains(buildingPart) && std::ranges::all_of(myBaseParts, isBreaking)) {
        Break(kFallDelayMs);
    }
}

}  // namespace tolvane
