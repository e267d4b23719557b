/*
 * Keeps each transform's local pose and scale, and works out its world placement only when
 * something asks for it. Setters in world space convert to the parent's space and go through the
 * local ones, which store the value and call MarkStale. That flags the transform and all under it,
 * and the next read goes through Placement, which calls Refresh, and so climbs through whatever
 * ancestors are stale too.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/Entity.h"

namespace tolvane::engine {
namespace {

void RequireFinite(bool finite) {
    if (!finite) [[unlikely]] {
        throw std::domain_error("a transform was given a value that is not finite");
    }
}

/// An axis that the parent has scaled to nothing keeps its own scale.
Vec3 ScaleUnder(Vec3 parentScale, Vec3 worldScale, Vec3 localScale) {
    const auto axis = [](float parent, float world, float local) {
        // A world scale is a length and has no sign, so the sign comes from the local scale:
        // parent 2, world 3 and local -1 give -1.5.
        return parent > kShortestVector ? std::copysign(world / parent, local) : local;
    };
    return {axis(parentScale.x, worldScale.x, localScale.x), axis(parentScale.y, worldScale.y, localScale.y),
            axis(parentScale.z, worldScale.z, localScale.z)};
}

}  // namespace

ObjectId Transform::Id() const {
    return entity->Id();
}

void Transform::SetLocalPose(Vec3 position, Quat rotation) {
    RequireFinite(position.IsFinite() && rotation.IsFinite());
    // Setting the same pose again marks nothing stale, so Version stays as it was.
    if (position != localPosition || rotation != localRotation) {
        localPosition = position;
        localRotation = rotation;
        MarkStale();
    }
}

void Transform::SetLocalScale(Vec3 scale) {
    RequireFinite(scale.IsFinite());
    if (scale != localScale) {
        localScale = scale;
        MarkStale();
    }
}

Vec3 Transform::WorldScale() const {
    const Affine& placement = ToWorld();
    return {placement.x.Length(), placement.y.Length(), placement.z.Length()};
}

void Transform::SetPosition(Vec3 position) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quat rotation) {
    RequireFinite(rotation.IsFinite());
    SetLocalRotation((parent ? parent->Rotation().Inverse() * rotation : rotation).Normalized());
}

void Transform::SetPose(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::LookAt(Vec3 point) {
    const Vec3 direction = (point - Position()).Normalized();
    if (direction != kZero) {
        SetRotation(Quat::LookRotation(direction));
    }
}

bool Transform::IsUnder(const Transform* ancestor) const {
    return this == ancestor || (parent && parent->IsUnder(ancestor));
}

Transform* Transform::Find(std::string_view name) const {
    // Level by level, so a child wins over a grandchild of the same name. The walk goes by index
    // because the queue grows under it.
    std::vector<Transform*> queue(children.begin(), children.end());
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Transform* candidate = queue[i];
        if (candidate->entity->name == name) {
            return candidate;
        }
        queue.insert(queue.end(), candidate->children.begin(), candidate->children.end());
    }
    return nullptr;
}

void Transform::SetParent(Ref<Transform> newParent, Keep keep) {
    if (newParent.Get() == parent) {
        return;
    }
    // IsUnder is also true for the transform itself. A loop in the tree would make Refresh and
    // IsUnder recurse without end.
    if (newParent && newParent->IsUnder(this)) {
        throw std::logic_error("an entity cannot be hung under itself");
    }
    // Read before Link, as afterwards they would be worked out under the new parent.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    Link(newParent.Get());
    if (keep == Keep::World) {
        SetPose(position, rotation);
        SetLocalScale(ScaleUnder(parent ? parent->WorldScale() : kOne, scale, localScale));
    }
    entity->ParentChanged();
}

int Transform::SiblingIndex() const {
    return parent ? parent->children.IndexOf(this) : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (parent) {
        List<Transform*>& siblings = parent->children;
        siblings.Remove(this);
        // The count is taken after the removal: of three siblings, index 9 is clamped to 2, the
        // end of the two that remain.
        siblings.insert(siblings.begin() + std::clamp(index, 0, siblings.Count()), this);
        entity->ParentChanged();
    }
}

void Transform::Refresh() const {
    world.placement = Affine::Of(localPosition, localRotation, localScale);
    world.rotation = localRotation;
    if (parent) {
        const Placed& above = parent->Placement();
        world.placement = above.placement * world.placement;
        world.rotation = above.rotation * localRotation;
    }
    // Counts refreshes, not changes: several setters between two reads raise it by one.
    ++world.version;
    stale = false;
}

void Transform::MarkStale() {
    // All under a stale transform is stale already, so the walk can stop here. A watched entity
    // therefore hears of the first change after a read, not of each one.
    if (stale) {
        return;
    }
    stale = true;
    for (Transform* child : children) {
        child->MarkStale();
    }
    if (watched) {
        entity->Moved();
    }
}

void Transform::Link(Transform* newParent) {
    if (parent) {
        parent->children.Remove(this);
    }
    parent = newParent;
    if (parent) {
        parent->children.push_back(this);
    }
    // Needed for a root as well, and it keeps a fresh transform from hanging under a stale parent.
    MarkStale();
}

}  // namespace tolvane::engine
