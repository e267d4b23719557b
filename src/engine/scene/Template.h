#pragma once

#include "engine/scene/Links.h"

namespace tolvane::engine {

/// Where a copy comes to life.
struct SpawnPlace {
    /// With the original's local position and rotation.
    SpawnPlace(Ref<Transform> parent = nullptr) : parent(parent) {}
    SpawnPlace(Transform* parent) : parent(parent) {}
    /// At a place in the world.
    SpawnPlace(Vec3 position, Quat rotation = {}, Ref<Transform> parent = nullptr)
        : parent(parent), position(position), rotation(rotation) {}

    Ref<Transform> parent;
    std::optional<Vec3> position;
    Quat rotation;
};

namespace detail {
Ref<Entity> LoadTemplate(std::string_view name);
Ref<Entity> ReadTemplate(const Node& node, Reader& reader, bool (*fits)(const Entity&),
                         const std::type_info& type);
Entity& Spawn(const Entity& original, const SpawnPlace& place);
}  // namespace detail

/// A tree of entities that is never alive itself, to make copies of; `T` is a component of its root. In a
/// field it is written as a name under content/templates/, or in place as an entity.
template <class T = Entity>
class Template {
public:
    Template() = default;

    /// Throws a ContentError if it is missing or has mistakes.
    static Template Named(std::string_view name) { return Template(detail::LoadTemplate(name)); }

    /// A living copy, whose creation steps have run.
    Ref<T> Spawn(const SpawnPlace& place = {}) const { return detail::Spawn(*root, place).template Get<T>(); }
    Ref<T> Spawn(Vec3 position, Quat rotation, Ref<Transform> parent = nullptr) const {
        return Spawn({position, rotation, parent});
    }

    explicit operator bool() const { return static_cast<bool>(root); }
    /// The template's own component, to read its fields.
    const T* operator->() const { return &*root->template Get<T>(); }
    bool operator==(const Template&) const = default;

private:
    friend struct Codec<Template>;

    explicit Template(Ref<Entity> root) : root(root) {}

    Ref<Entity> root;
};

template <class T>
struct Codec<Template<T>> {
    static void Read(const Node& node, Template<T>& value, Reader& reader) {
        const auto fits = [](const Entity& entity) { return static_cast<bool>(entity.Get<T>()); };
        value.root = detail::ReadTemplate(node, reader, fits, typeid(T));
    }
};

/// A living copy of a living entity and all under it, with the described fields as they are now.
template <class T>
Ref<T> SpawnCopy(Ref<T> original, const SpawnPlace& place = {}) {
    if constexpr (std::is_same_v<T, Entity>) {
        return &detail::Spawn(*original, place);
    } else {
        return detail::Spawn(*original->entity, place).template Get<T>();
    }
}

}  // namespace tolvane::engine
