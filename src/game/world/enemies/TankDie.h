#pragma once

#include "engine/animation/Animator.h"
#include "game/Game.h"

namespace tolvane {

class Doll_Controller;

/// How a kind of vehicle goes up.
class TankDie : public Component {
public:
    virtual void ActivateDie() {}
};

/// A tank's: its wreck is shown.
class PanzerDie final : public TankDie {
public:
    void Describe(Fields& fields) override;
    void ActivateDie() override;

private:
    Ref<Entity> fx;
};

/// A self-propelled gun's, which is open at the top and throws its crewman out.
class GrilleDie final : public TankDie {
public:
    void Describe(Fields& fields) override;
    void ActivateDie() override;

private:
    Ref<Doll_Controller> enemyDoll;
    Ref<Animator> anim;
    Ref<Entity> fx;
};

}  // namespace tolvane
