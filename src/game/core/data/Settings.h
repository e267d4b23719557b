#pragma once

#include "game/Game.h"

namespace tolvane {

/// The game's tuning, two flags that are carried from scene to scene, and the formats of numbers and timers.
class Settings final : public Component {
public:
    void Describe(Fields& fields) override;

    /// 9,999, then 10K, then 10M.
    static std::string KiloFormat(int num);
    /// "mm:ss".
    static std::string TimerFormat(int seconds);
    /// "hh:mm:ss".
    static std::string TimerFormat(double seconds);

    float explosionDelay = 0.5f;       ///< Seconds that a landed grenade takes to brake.
    float bulletSpeed = 0.0f;          ///< How far a shot moves in a frame.
    float itemsSpawnFromEnemy = 0.5f;  ///< The chance that a killed enemy drops coins.
    bool predictionTrow = true;        ///< Aim ahead of a moving target.
    float velocityGranadeModifier = 0.94f;
    bool useRB = true;  ///< Dying characters fall as ragdolls.
    Color good = kClear;
    Color bad = kClear;
    int baseExperience = 10;
    float experiencePerLevel = 10.0f;  ///< Each level needs this many times the last one's experience.
    float openPercentNormal = 0.35f;   ///< The share of an item that a prize box adds.
    float openPercentHard = 0.505f;
    int minPixelMoveForTrow = 30;  ///< The upward drag that arms a throw.
    float dmgMultiplyer = 1.0f;
    float npcBaseDmg = 100.0f;
    float maxHp = 100.0f;
    float explosionDistMultiplayer = 1.0f;
    float trowDelay = 2.0f;
    float shockTime = 10.0f;  ///< Seconds.
    float clickCD = 0.5f;     ///< Seconds that the other grenade buttons wait after a throw.
    int ressurectPrice = 5;
    float collectDistance = 3.0f;
    float levelSkillPower = 0.1f;

    int startMenu = 2;      ///< The tab that the menu opens on.
    bool hardMode = false;  ///< The current battle is a hard run.
};

}  // namespace tolvane
