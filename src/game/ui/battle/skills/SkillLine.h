#pragma once

#include "engine/widgets/images/Image.h"
#include "engine/widgets/text/Text.h"
#include "game/core/data/SkillsData.h"

namespace tolvane {

/// The icon of one skill that was taken.
class SkillUI final : public Component {
public:
    void Describe(Fields& fields) override;

    void LoadInfo(const SkillSO& skill) { icon->SetPicture(skill.icon); }

private:
    Ref<Image> icon;
};

/// A line of the pause window: the skills of one kind, and what they add up to.
class SkillLine final : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<Transform> iconsTr;
    Ref<Text> distTmp;
};

}  // namespace tolvane
