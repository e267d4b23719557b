/*
 * Holds the list of skills and offers up to three different entries of it in random order.
 */
#include "game/core/data/SkillsData.h"

namespace tolvane {
namespace {

const RegisterComponents<SkillsData> registered;

constexpr int kSkillsOffered = 3;

}  // namespace

void SkillSO::Describe(Fields& fields) {
    fields.Required("myType", myType);
    fields.Required("icon", icon);
    fields.Optional("disc", disc);
    fields.Optional("consumable", consumable);
}

void SkillsData::Describe(Fields& fields) {
    fields.Required("mySkills", mySkills);
}

List<const SkillSO*> SkillsData::GetRandomSkills() const {
    List<const SkillSO*> all;
    for (const SkillSO& skill : mySkills) {
        // These pointers lead into mySkills, so an offer must not outlive a change to that list.
        all.push_back(&skill);
    }
    List<const SkillSO*> offer = ShuffleList(all);
    // With fewer than three skills the offer is shorter, not filled up with nulls.
    offer.resize(std::min(offer.Count(), kSkillsOffered));
    return offer;
}

// Moves random entries over until the source is empty, so callers have to pass a list they can
// lose.
List<const SkillSO*> SkillsData::ShuffleList(List<const SkillSO*>& skills) {
    List<const SkillSO*> shuffled;
    while (!skills.empty()) {
        const int index = Random().Range(0, skills.Count());
        shuffled.push_back(skills[index]);
        skills.RemoveAt(index);
    }
    return shuffled;
}

}  // namespace tolvane
