/*
 * Names the tuning values and turns numbers and times into text for display. KiloFormat shortens
 * large numbers and groups the digits of what is left. Both timer formats first wrap the time into
 * one day, and the longer one puts the hours before the output of the shorter.
 */
#include "game/core/data/Settings.h"

namespace tolvane {
namespace {

const RegisterComponents<Settings> registered;

/// Twice the distance within which a shot hits: a longer step could jump over its victim.
constexpr float kBulletSpeedLimit = 0.9f;

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerDay = 86'400;

std::string WithSeparators(int number) {
    std::string text = ToText(number);
    const int firstDigit = number < 0 ? 1 : 0;
    // Works from the right, so that insertions do not shift the places still to come. Stopping at
    // the first digit turns -123456 into -123,456, with no comma after the sign.
    for (int at = static_cast<int>(text.size()) - 3; at > firstDigit; at -= 3) {
        text.insert(text.begin() + at, ',');
    }
    return text;
}

int TimeOfDay(int seconds) {
    // The remainder of a negative number is negative or 0 in C++, so a day is added and the
    // remainder taken again: -1 becomes 86,399.
    return (seconds % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
}

}  // namespace

void Settings::Describe(Fields& fields) {
    fields.Optional("explosionDelay", explosionDelay);
    fields.Optional("bulletSpeed", bulletSpeed);
    fields.Optional("itemsSpawnFromEnemy", itemsSpawnFromEnemy);
    fields.Optional("predictionTrow", predictionTrow);
    fields.Optional("velocityGranadeModifier", velocityGranadeModifier);
    fields.Optional("useRB", useRB);
    fields.Optional("good", good);
    fields.Optional("bad", bad);
    fields.Optional("baseExperience", baseExperience);
    fields.Optional("experiencePerLevel", experiencePerLevel);
    fields.Optional("openPercentNormal", openPercentNormal);
    fields.Optional("openPercentHard", openPercentHard);
    fields.Optional("minPixelMoveForTrow", minPixelMoveForTrow);
    fields.Optional("dmgMultiplyer", dmgMultiplyer);
    fields.Optional("npcBaseDmg", npcBaseDmg);
    fields.Optional("maxHp", maxHp);
    fields.Optional("explosionDistMultiplayer", explosionDistMultiplayer);
    fields.Optional("trowDelay", trowDelay);
    fields.Optional("shockTime", shockTime);
    fields.Optional("clickCD", clickCD);
    fields.Optional("ressurectPrice", ressurectPrice);
    fields.Optional("collectDistance", collectDistance);
    fields.Optional("levelSkillPower", levelSkillPower);
    fields.Check(bulletSpeed < kBulletSpeedLimit,
                 "at a bulletSpeed of 0.9 or more, shots skip their victims");
}

std::string Settings::KiloFormat(int num) {
    // Division drops the rest instead of rounding: 12,345 gives 12K, 1,234,567 gives 1,234K and
    // 12,345,678 gives 12M.
    if (num >= 10'000'000) {
        return WithSeparators(num / 1'000'000) + "M";
    }
    return num >= 10'000 ? WithSeparators(num / 1000) + "K" : WithSeparators(num);
}

std::string Settings::TimerFormat(int seconds) {
    // Whole hours are dropped here: 3,725 seconds leave 125 and show as 02:05.
    const int ofHour = TimeOfDay(seconds) % kSecondsPerHour;
    return Concat(ZeroPadded(ofHour / kSecondsPerMinute, 2), ":", ZeroPadded(ofHour % kSecondsPerMinute, 2));
}

std::string Settings::TimerFormat(double seconds) {
    const int ofDay = TimeOfDay(FloorToInt(seconds));
    // Since ofDay is an int, this calls the overload above; a double would call this function
    // again without end. 3,725.9 shows as 01:02:05.
    return Concat(ZeroPadded(ofDay / kSecondsPerHour, 2), ":", TimerFormat(ofDay));
}

}  // namespace tolvane
