#pragma once

#include "engine/animation/Animator.h"
#include "game/Game.h"

namespace tolvane {

/// The fighter as the menu shows him: free, and standing at ease.
class Player_InMenu final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    Ref<Animator> anim;
};

// Marks for entities of the menu. They have no behaviour.
class UIUpdater final : public Component {};
class UpdateElements final : public Component {};

}  // namespace tolvane
