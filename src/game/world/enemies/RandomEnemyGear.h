#pragma once

#include "game/Game.h"

namespace tolvane {

/// Dresses a soldier in one of several pieces of gear.
class RandomEnemyGear final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    List<Ref<Entity>> objectsToRandom;
};

}  // namespace tolvane
