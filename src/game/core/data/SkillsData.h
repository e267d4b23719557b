#pragma once

#include "engine/widgets/Picture.h"
#include "game/Game.h"

namespace tolvane {

/// Something the fighter can learn in a battle. The name of its type is the key of its text.
struct SkillSO {
    enum class SkillType { Armor, Dmg, Distance, Hp, MoveSpeed, RecoveryHP, Money, RegenHP, Fortifications };

    void Describe(Fields& fields);

    Picture icon;
    std::string disc;
    bool consumable = false;
    SkillType myType = SkillType::Armor;
};

class SkillsData final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Three different ones, or all there are.
    List<const SkillSO*> GetRandomSkills() const;
    /// Empties `skills` into a list in random order.
    static List<const SkillSO*> ShuffleList(List<const SkillSO*>& skills);

    List<SkillSO> mySkills;
};

}  // namespace tolvane
