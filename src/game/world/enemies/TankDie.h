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

/// A tank's: its body flies apart and leaves a wreck.
class PanzerDie : public TankDie {
public:
    void Describe(Fields& fields) override;
    void ActivateDie() override;

private:
    Ref<Entity> body;
    Ref<Entity> fx;
};

/// A self-propelled gun's, which is open at the top and also throws its crewman out.
class GrilleDie final : public PanzerDie {
public:
    void Describe(Fields& fields) override;
    void ActivateDie() override;

private:
    Ref<Doll_Controller> enemyDoll;
    Ref<Animator> anim;
};

}  // namespace tolvane
