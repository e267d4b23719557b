/*
 * Describes an area attack and derives the values that a run actually uses. The described fields
 * stay as loaded, while UpdateAbility fills the underscored ones from them and from hard mode;
 * DrawDamage reads those, so the update has to come first.
 */
#include "game/world/enemies/Ability.h"

#include "game/core/data/GameData.h"

namespace tolvane {
namespace {

const RegisterAssets<Ability> registered;

// What a hard run multiplies by.
constexpr float kHardSize = 1.2f;
constexpr float kHardDamage = 1.5f;
constexpr float kHardTimes = 0.75f;

}  // namespace

void Ability::Describe(Fields& fields) {
    fields.Required("size", size);
    fields.Check(size.x > 0.0f && size.y > 0.0f, "a warning has a length and a width");
    fields.Optional("countSpawn", countSpawn);
    fields.Check(countSpawn > 0, "countSpawn is at least 1");
    fields.Optional("spawnDelay", spawnDelay);
    fields.Required("explosionDelay", explosionDelay);
    fields.Optional("delayAnimActivate", delayAnimActivate);
    fields.Optional("accurity", accurity);
    fields.Optional("minDmg", minDmg);
    fields.Optional("maxDmg", maxDmg);
    // DrawDamage uses the two as the ends of a range. Hard mode multiplies both by the same
    // factor, so their order holds.
    fields.Check(minDmg <= maxDmg, "minDmg is no more than maxDmg");
    fields.Required("reloadAbilityTime", reloadAbilityTime);
    fields.Optional("distanceAbility", distanceAbility);
    fields.Optional("minDistance", minDistance);
    fields.Optional("zoneID", zoneID);
    fields.Optional("explosionID", explosionID);
    fields.Optional("decalID", decalID);
    fields.Optional("abilityType", abilityType);
}

// Works from the described fields each time, so users who share the asset can all call it without
// compounding. On a hard run a minDmg of 10 gives 15 however often it is called, and a reload of 4
// seconds gives 3.
void Ability::UpdateAbility() const {
    const bool hard = GameData::init->settings->hardMode;
    const float damage = hard ? kHardDamage : 1.0f;
    const float times = hard ? kHardTimes : 1.0f;
    _size = hard ? size * kHardSize : size;
    _minDmg = minDmg * damage;
    _maxDmg = maxDmg * damage;
    _spawnDelay = spawnDelay * times;
    _explosionDelay = explosionDelay * times;
    _reloadAbilityTime = reloadAbilityTime * times;
}

Vec3 Ability::Scatter(Vec3 aim) const {
    return aim + Random().InsideUnitSphere().Flat() * accurity;
}

}  // namespace tolvane
