#pragma once

#include "game/world/zones/CaptureBox.h"

namespace tolvane {

/// A box that lets whoever captures it choose a skill.
class SkillBox final : public CaptureBox {
public:
    void AddSkill();

    bool _skillSelected = false;  ///< The choice has been made.

private:
    void GiveContents() override { AddSkill(); }
};

}  // namespace tolvane
