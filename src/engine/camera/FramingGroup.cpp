/*
 * Keeps a list of weighted targets and boils it down to one point. Center goes over the members
 * twice: first for their weighted mean and the greatest weight, then to box them in. The other
 * methods find their member through IndexOf.
 */
#include "engine/camera/FramingGroup.h"

#include <ranges>

#include "engine/base/Bounds.h"
#include "engine/scene/Links.h"

namespace tolvane::engine {
namespace {

const RegisterComponents<FramingGroup> registered;

// Keeps missing targets from being read in Center, and weights of 0 or less out of its divisions.
bool Counts(const FramingGroup::Member& member) {
    return member.target && member.weight > 0.0f;
}

}  // namespace

void FramingGroup::Member::Describe(Fields& fields) {
    fields.Required("target", target);
    fields.Optional("weight", weight);
    fields.Optional("radius", radius);
}

void FramingGroup::Describe(Fields& fields) {
    fields.Optional("members", members);
}

void FramingGroup::AddMember(Ref<Transform> target, float weight, float radius) {
    std::erase_if(members, [](const Member& member) { return !member.target; });
    members.push_back({target, weight, radius});
}

void FramingGroup::RemoveMember(Ref<Transform> target) {
    if (Has(target)) {
        members.RemoveAt(IndexOf(target));
    }
}

bool FramingGroup::Has(Ref<Transform> target) const {
    return IndexOf(target) >= 0;
}

float FramingGroup::Weight(Ref<Transform> target) const {
    return Has(target) ? members[IndexOf(target)].weight : 0.0f;
}

void FramingGroup::SetWeight(Ref<Transform> target, float weight) {
    if (Has(target)) {
        members[IndexOf(target)].weight = weight;
    }
}

std::optional<Vec3> FramingGroup::Center() const {
    Vec3 sum;
    float totalWeight = 0.0f;
    float greatestWeight = 0.0f;
    for (const Member& member : members | std::views::filter(Counts)) {
        sum += member.target->Position() * member.weight;
        totalWeight += member.weight;
        greatestWeight = std::max(greatestWeight, member.weight);
    }
    if (totalWeight == 0.0f) {
        return std::nullopt;
    }
    Bounds box;
    for (const Member& member : members | std::views::filter(Counts)) {
        // With radius 0 and weights of 1 and 2 at x 0 and 12, the mean is 8. The lighter is drawn
        // in to 4, the heavier stays at 12, and the middle comes to 8.
        const float share = member.weight / greatestWeight;
        box.Add(Bounds::Around(Lerp(sum / totalWeight, member.target->Position(), share),
                               kOne * (2.0f * member.radius * share)));
    }
    return box.Center();
}

int FramingGroup::IndexOf(Ref<Transform> target) const {
    const auto found = std::ranges::find(members, target, &Member::target);
    // A null target counts as not found, even if some member's own target is null.
    return target && found != members.end() ? static_cast<int>(found - members.begin()) : -1;
}

}  // namespace tolvane::engine
