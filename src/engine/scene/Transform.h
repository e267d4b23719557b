#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/Affine.h"
#include "engine/base/List.h"
#include "engine/base/Ref.h"

namespace tolvane::engine {

class Entity;
class TransformTweens;

/// Where an entity is, and its place in the tree. It lives exactly as long as its entity. Names without
/// "Local" are in world space. Setting a value that is not finite is a fault, and changes nothing.
class Transform {
public:
    using Tweens = TransformTweens;

    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    ObjectId Id() const;

    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vec3 position) { SetLocalPose(position, localRotation); }
    void SetLocalRotation(Quat rotation) { SetLocalPose(localPosition, rotation); }
    void SetLocalEulerAngles(Vec3 angles) { SetLocalRotation(Quat::Euler(angles)); }
    void SetLocalPose(Vec3 position, Quat rotation);
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const { return ToWorld().origin; }
    Quat Rotation() const { return Placement().rotation; }
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    /// The length of each axis in the world; exact unless a parent's uneven scale shears it.
    Vec3 WorldScale() const;
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 angles) { SetRotation(Quat::Euler(angles)); }
    void SetPose(Vec3 position, Quat rotation);
    /// Turns +z to the point; stays as it is when the point is its own position.
    void LookAt(Vec3 point);
    /// About its own axes.
    void Rotate(Vec3 angles) { SetLocalRotation((localRotation * Quat::Euler(angles)).Normalized()); }

    const Affine& ToWorld() const { return Placement().placement; }
    Vec3 TransformPoint(Vec3 local) const { return ToWorld().Point(local); }
    Vec3 InverseTransformPoint(Vec3 point) const { return ToWorld().Inverse().Point(point); }
    /// Changes whenever the world placement may have, for code that keeps something worked out from it.
    std::uint32_t Version() const { return Placement().version; }

    /// Null for a root.
    Transform* Parent() const { return parent; }
    /// Walk it by index, or over a copy, if what you call can change it.
    const List<Transform*>& Children() const { return children; }
    int ChildCount() const { return children.Count(); }
    Transform* Child(int index) const { return children[index]; }
    /// True for `ancestor` itself as well.
    bool IsUnder(const Transform* ancestor) const;
    /// The nearest descendant of this name, or null.
    Transform* Find(std::string_view name) const;

    /// Visits this transform and all under it, in file order. `visit` must not change the tree.
    template <class Visit>
    void ForEachUnder(Visit&& visit) {
        visit(*this);
        for (Transform* child : children) {
            child->ForEachUnder(visit);
        }
    }

    enum class Keep { World, Local };
    /// Makes it the last child of `newParent`, or a root when that is none.
    void SetParent(Ref<Transform> newParent, Keep keep = Keep::World);
    int SiblingIndex() const;
    /// An index past the end makes it the last.
    void SetSiblingIndex(int index);

    Entity* const entity;

private:
    friend class Component;
    friend class Entity;
    friend class EntityBuilder;
    friend class World;

    struct Placed {
        Affine placement;
        Quat rotation;
        std::uint32_t version = 0;
    };

    explicit Transform(Entity* entity) : entity(entity) {}

    const Placed& Placement() const {
        if (stale) {
            Refresh();
        }
        return world;
    }

    void Refresh() const;
    void MarkStale();
    void Link(Transform* newParent);

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = kOne;
    mutable Placed world;
    mutable bool stale = true;  ///< If a transform is stale, so is everything under it.
    bool watched = false;
    Transform* parent = nullptr;
    List<Transform*> children;
};

}  // namespace tolvane::engine
