#pragma once

#include "game/Game.h"

namespace tolvane {

/// A timed area attack that is announced on the ground. Times are in seconds.
struct Ability {
    enum class AbilityType {
        none,
        move,     ///< A charge.
        shoot,    ///< Direct fire along a strip.
        fromTop,  ///< Something lobbed.
    };

    static constexpr std::string_view kFolder = "abilities";
    static constexpr bool kManyPerFile = true;
    static constexpr int kNoEffect = -1;
    /// The pools of warnings before this one hold circles.
    static constexpr int kFirstStripZone = 2;

    void Describe(Fields& fields);

    /// Works out the values of this run. Whoever has the ability calls it on starting.
    void UpdateAbility() const;

    bool WarnsWithCircle() const { return zoneID < kFirstStripZone; }
    bool Reaches(float distance) const { return distance >= minDistance && distance <= distanceAbility; }
    /// A spot at the height of `aim`, no further from it than `accurity`.
    Vec3 Scatter(Vec3 aim) const;
    float DrawDamage() const { return Random().Range(_minDmg, _maxDmg); }

    Vec3 size;  ///< Of the warning.
    int countSpawn = 1;
    float spawnDelay = 0.0f;      ///< Between the warnings of one use; a tank's wind-up; a volley's length.
    float explosionDelay = 0.0f;  ///< From a warning to its impact.
    float delayAnimActivate = 0.0f;
    /// The scatter's radius; a charge's length; how fast a volley follows its target.
    float accurity = 0.0f;
    float minDmg = 0.0f;
    float maxDmg = 0.0f;
    float reloadAbilityTime = 0.0f;
    float distanceAbility = 0.0f;
    float minDistance = 0.0f;
    int zoneID = 0;
    int explosionID = kNoEffect;
    int decalID = kNoEffect;
    AbilityType abilityType = AbilityType::none;

    // The values of this run, which are the same for all who share the asset.
    mutable Vec3 _size;
    mutable float _spawnDelay = 0.0f;
    mutable float _explosionDelay = 0.0f;
    mutable float _minDmg = 0.0f;
    mutable float _maxDmg = 0.0f;
    mutable float _reloadAbilityTime = 0.0f;
};

using AbilityAsset = Asset<Ability>;

}  // namespace tolvane
