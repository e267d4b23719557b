#pragma once

#include "game/core/battle/IDestoyable.h"

namespace tolvane {

/// The main building of a base, to which its soldier retreats. It is not among the battle's destructibles.
class BaseBuilding final : public Component, public IDestoyable {
public:
    void Describe(Fields& fields) override;

    Ref<Transform> myTr() const override { return transform; }
    float lives() const override { return curHp; }
    void SetLives(float value) override { curHp = value; }
    void DealDmg(float dmg) override { curHp -= dmg; }
    void Destroy(Vec3 pos) override;

private:
    float curHp = 0.0f;
};

}  // namespace tolvane
