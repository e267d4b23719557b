#pragma once

#include "engine/scene/Component.h"

namespace tolvane::engine {

/// The things that a camera which follows this entity keeps in the middle of its picture.
class FramingGroup final : public Component {
public:
    struct Member {
        void Describe(Fields& fields);

        Ref<Transform> target;
        float weight = 1.0f;  ///< Only its share of the greatest weight counts. At 0 it is as if not there.
        float radius = 0.0f;
    };

    void Describe(Fields& fields) override;

    void AddMember(Ref<Transform> target, float weight, float radius);
    /// Does nothing for one that is not a member. Members that are destroyed leave by themselves.
    void RemoveMember(Ref<Transform> target);
    bool Has(Ref<Transform> target) const;
    /// 0 for one that is not a member.
    float Weight(Ref<Transform> target) const;
    /// Does nothing for one that is not a member.
    void SetWeight(Ref<Transform> target, float weight);

    /// The middle of the box around all members, the lighter ones drawn in toward the rest; so a crowd on one
    /// side pulls no harder than a single member. None while nothing has weight.
    std::optional<Vec3> Center() const;

private:
    int IndexOf(Ref<Transform> target) const;

    List<Member> members;
};

}  // namespace tolvane::engine
