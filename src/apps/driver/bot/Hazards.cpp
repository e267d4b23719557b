/*
 * Keeps the dangerous ground as a list of flat patches, each a line with a radius, and finds ways
 * around or out of them. LookAtGrenades empties the list, so Look calls it first and lets the
 * warnings and vehicles add to it. Threaten tests one point against the list, and Escape and Skirt
 * try directions by asking it. Their answers are only as fresh as the last look.
 */
#include "apps/driver/bot/Hazards.h"

#include "apps/driver/bot/Route.h"
#include "engine/effects/DecalProjector.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "game/core/battle/GameLogic.h"
#include "game/core/data/ItemSO.h"
#include "game/core/player/Granade.h"
#include "game/world/zones/DangerZone.h"

namespace tolvane {
namespace {

/// A warning is this plain a quarter of a second after it appears, which is a player's time to react, and is
/// no longer so once it has struck.
constexpr float kNoticedOpacity = 0.8f;
constexpr float kMargin = 0.9f;
constexpr float kVehicleRadius = 5.0f;
constexpr float kRollSeconds = 0.15f;  ///< A landed grenade goes on for as far as it flew in this time.

constexpr int kDirections = 16;
constexpr float kProbeStep = 0.5f;
constexpr float kLongestRun = 12.0f;
constexpr float kWishWorth = 1.0f;  ///< How much further he runs to go the way he wanted to.
constexpr float kLookAhead = 1.0f;
constexpr std::array kBends{0.0f, 35.0f, -35.0f, 70.0f, -70.0f};  ///< Degrees.

Vec3 Turned(Vec3 direction, float degrees) {
    return Quat::Euler(kUp * degrees) * direction;
}

Vec3 BlastPoint(const Granade& grenade, float groundHeight) {
    const Vec3 position = grenade.transform->Position();
    const Vec3 velocity = grenade.rB->Velocity();
    const float gravity = kGravity.Length();
    const float height = std::max(position.y - groundHeight, 0.0f);
    // The time until the grenade falls to the ground height. With gravity 10, height 5 and no
    // vertical speed it is sqrt(100) / 10 = 1 second, so at a flat speed of 4 the blast is
    // expected 4 * 1.15 = 4.6 units on.
    const float fall = (velocity.y + std::sqrt(velocity.y * velocity.y + 2.0f * gravity * height)) / gravity;
    return position + velocity.Flat() * (grenade.active ? kRollSeconds : fall + kRollSeconds);
}

}  // namespace

void Hazards::Look() {
    LookAtGrenades();
    AddWarnings();
    AddVehicles();
}

void Hazards::AddWarnings() {
    for (const Ref<DangerZone>& warning : World::FindAll<DangerZone>()) {
        const DecalProjector& mark = *warning->entity->Get<DecalProjector>();
        if (mark.fadeFactor >= kNoticedOpacity) {
            const Vec3 start = warning->transform->Position();
            // The line runs along the mark's right for twice the pivot. A pivot of 4 and a height
            // of 3 give a strip 8 long with a radius of 1.5 + 0.9 = 2.4.
            const Vec3 end = start + warning->transform->Right() * (2.0f * mark.pivot.x);
            patches.push_back({start.Flat(), end.Flat(), mark.size.y / 2.0f + kMargin});
        }
    }
}

void Hazards::LookAtGrenades() {
    patches.clear();
    for (const Ref<Granade>& grenade : World::FindAll<Granade>()) {
        if (grenade->rB && grenade->dataSO->myType == WeaponDataSO::GrandeType::dmg) {
            const Vec3 blast = BlastPoint(*grenade, FighterPosition().y).Flat();
            patches.push_back({blast, blast, grenade->distance + kMargin});
        }
    }
}

void Hazards::AddVehicles() {
    for (const Ref<Target>& target : GameLogic::init->myTargets) {
        if (target && target->IsAlive() && target->myType == Target::Type::venicle) {
            const Vec3 hull = target->transform->Position().Flat();
            patches.push_back({hull, hull, kVehicleRadius});
        }
    }
}

bool Hazards::Threaten(Vec3 point) const {
    return std::ranges::any_of(patches, [point = point.Flat()](const Patch& patch) {
        const Vec3 line = patch.to - patch.from;
        // Finds the nearest point of the line, clamped to its ends. A circle's line has zero
        // length, and dividing by that has to be avoided.
        const float along = line == kZero ? 0.0f : Clamp01(Dot(point - patch.from, line) / line.SqrLength());
        return Distance(point, patch.from + line * along) < patch.radius;
    });
}

Vec3 Hazards::Escape(Vec3 from, Vec3 wish) const {
    Vec3 best = wish;
    float lowestCost = kInfinity;
    for (int index = 0; index < kDirections; ++index) {
        const Vec3 direction = Turned(kForward, 360.0f * static_cast<float>(index) / kDirections);
        // Going fully along the wish saves one unit of running: 3 units that way cost 2, while 1.5
        // units the opposite way cost 2.5. If no direction reaches free ground, all costs are
        // infinite and the wish itself is returned.
        const float cost = RunToSafety(from, direction) - kWishWorth * Dot(direction, wish);
        if (cost < lowestCost) {
            lowestCost = cost;
            best = direction;
        }
    }
    return best;
}

float Hazards::RunToSafety(Vec3 from, Vec3 direction) const {
    // Steps outward by half units up to 12 and stops at the first point that is free. Ground that
    // cannot be walked ends the search, even if there is free ground beyond it.
    for (float run = kProbeStep; run <= kLongestRun && IsWalkable(from + direction * run);
         run += kProbeStep) {
        if (!Threaten(from + direction * run)) {
            return run;
        }
    }
    return kInfinity;
}

Vec3 Hazards::Skirt(Vec3 from, Vec3 wish) const {
    // Smaller bends come first, and of two equal ones the positive. A zero wish stays zero under
    // any turn, so a player who wants to stand is left standing.
    for (const float bend : kBends) {
        const Vec3 direction = Turned(wish, bend);
        if (!Threaten(from + direction * kLookAhead)) {
            return direction;
        }
    }
    return kZero;
}

}  // namespace tolvane
