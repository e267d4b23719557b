#pragma once

namespace tolvane {

/// What hurt the fighter.
enum class DamageSource {
    shootFail,    ///< A bullet.
    granadeFail,  ///< A grenade.
    abilityFail,  ///< A mine.
    ally,
    dangerZone,
    runOver,  ///< A tank.
};

}  // namespace tolvane
