#pragma once

#include "engine/physics/SphereCollider.h"
#include "game/world/zones/CaptureBox.h"

namespace tolvane {

/// A box that lets whoever captures it choose a skill.
class SkillBox final : public CaptureBox {
public:
    void Describe(Fields& fields) override;

    void AddSkill();

    bool _skillSelected = false;  ///< The choice has been made.

private:
    /// Everyone who stands in it with the player helps to open it.
    bool RunsClock(const Collider& /*other*/) const override { return true; }
    void GiveContents() override { AddSkill(); }

    Ref<SphereCollider> sphereCol;  ///< The trigger.
    int steps = 0;                  ///< Has no effect: the ring has its own count of corners.
};

}  // namespace tolvane
