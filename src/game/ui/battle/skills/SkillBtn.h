#pragma once

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/widgets/Widgets.h"
#include "game/Game.h"

namespace tolvane {

class SkillSelection;
struct SkillSO;

/// One card of the skill choice.
class SkillBtn final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Offers the skill. A tap closes the choice, teaches it to the fighter and calls `selected`.
    void ActivateSkill(std::function<void()> selected, const SkillSO& skillSO,
                       Ref<SkillSelection> skillSelection);

private:
    Ref<Image> icon;
    Ref<Text> disk;  ///< The skill's name.
    Ref<Button> button;
    Ref<AudioSource> aS;
};

}  // namespace tolvane
