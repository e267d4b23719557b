/*
 * Switches on one model from each of six lists, or none, according to a set of indexes. These come
 * from a preset or from chance, and Show applies either; Sets fixes the order that the lists,
 * Parts and presets share.
 */
#include "game/world/enemies/ModelCombiner.h"

namespace tolvane {
namespace {

const RegisterComponents<ModelCombiner> registered;

constexpr int kNeededParts = 3;  ///< Head, body and legs; the extras can be left off.
constexpr int kNone = -1;
constexpr float kSmallestBuild = 0.95f;
constexpr float kLargestBuild = 1.05f;
constexpr float kPercent = 100.0f;

}  // namespace

void ModelCombiner::Describe(Fields& fields) {
    fields.Required("heads", heads);
    fields.Required("bodys", bodys);
    fields.Required("legs", legs);
    fields.Optional("extra", extra);
    fields.Optional("extra1", extra1);
    fields.Optional("extra2", extra2);
    fields.Optional("characterType", characterType);
}

void ModelCombiner::SetData(std::span<const int> preset) {
    // The height and six parts need at least 7 entries, and more are ignored. {103, 0, 2, 1, -1,
    // 0, -1} gives a height of 1.03, head 0, body 2, legs 1 and only the middle extra. `parts` is
    // left alone, so GetData does not report a preset.
    if (preset.size() <= kPartCount) {
        ThrowOutsideList(kPartCount, preset.size());
    }
    transform->SetLocalScale(kOne.WithY(static_cast<float>(preset.front()) / kPercent));
    Parts chosen;
    std::ranges::copy(preset.subspan(1, kPartCount), chosen.begin());
    Show(chosen);
}

void ModelCombiner::GenerateRandom() {
    if (characterType == CharacterType::Player) {
        return;
    }
    transform->SetLocalScale(kOne * Random().Range(kSmallestBuild, kLargestBuild));
    const auto sets = Sets();
    for (int part = 0; part < kPartCount; ++part) {
        // The draw for an extra starts at -1, which matches no index in Show and so hides the
        // whole set.
        parts[part] = Random().Range(part < kNeededParts ? 0 : kNone, sets[part]->Count());
    }
    Show(parts);
}

std::array<const ModelCombiner::Alternatives*, ModelCombiner::kPartCount> ModelCombiner::Sets() const {
    return {&heads, &bodys, &legs, &extra, &extra1, &extra2};
}

void ModelCombiner::Show(const Parts& chosen) {
    const auto sets = Sets();
    for (int part = 0; part < kPartCount; ++part) {
        const Alternatives& set = *sets[part];
        for (int i = 0; i < set.Count(); ++i) {
            set[i]->entity->SetActive(i == chosen[part]);
        }
    }
}

}  // namespace tolvane
