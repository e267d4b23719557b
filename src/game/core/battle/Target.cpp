/*
 * Gives a target its stats, full health and place in the battle. Described fields come first,
 * since the full health is worked out from `hp`.
 */
#include "game/core/battle/Target.h"

#include "game/core/battle/GameLogic.h"
#include "game/core/data/GameData.h"

namespace tolvane {
namespace {
constexpr float kHardModeHpFactor = 2.0f;
}

void Target::EnemyInfo::Describe(Fields& fields) {
    fields.Optional("enemyIcon", enemyIcon);
    fields.Optional("radius", radius);
    fields.Optional("weight", weight);
}

void Target::Describe(Fields& fields) {
    fields.Optional("hp", hp);
    fields.Optional("expAdd", expAdd);
    fields.Optional("ally", ally);
    fields.Optional("iMove", iMove);
    fields.Optional("enemyInfo", enemyInfo);
    fields.Optional("myType", myType);
}

Task Target::ResetEnemy(bool /*stun*/, float /*delay*/) {
    // The base has no fight to resume, so it ignores both arguments and ends a frame later.
    co_await NextFrame();
}

void Target::OnCreate() {
    // Given 50, this is 100 in a hard run and 50 otherwise.
    maxHp = GameData::init->settings->hardMode ? hp * kHardModeHpFactor : hp;
}

void Target::OnStart() {
    GameLogic::init->myTargets.emplace_back(this);
}

}  // namespace tolvane
