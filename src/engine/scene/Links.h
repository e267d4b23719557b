#pragma once

#include <vector>

#include "engine/scene/Entity.h"

namespace tolvane::engine {

/// Knows, while a tree of entities is copied, the copy of each of its entities and components.
class Relinker {
public:
    void Add(const Object& original, Object& copy) { pairs.emplace_back(original.Id(), &copy); }
    /// Null for what lies outside the tree.
    Object* CopyOf(ObjectId original) const;

private:
    std::vector<std::pair<ObjectId, Object*>> pairs;
};

namespace detail {
/// The entity that `node` names, which `fits`; null after a mistake.
const Entity* FindLinked(const Node& node, Reader& reader, bool (*fits)(const Entity&),
                         const std::type_info& type);
}  // namespace detail

/// In content a Ref names an entity, and means its component of that type:
///     Deck        the nearest of that name: under the entity that has the field, else under its parent, and
///     so on Tower/Deck  the nearest Deck under the nearest Tower .  and  ..  the entity itself, and its
///     parent ^           the nearest entity above that has such a component
/// A null in a list of Refs is none.
template <class T>
struct Codec<Ref<T>> {
    static void Read(const Node& node, Ref<T>& ref, Reader& reader) {
        const auto fits = [](const Entity& entity) { return static_cast<bool>(entity.Get<T>()); };
        const Entity* entity = detail::FindLinked(node, reader, fits, typeid(T));
        ref = entity ? entity->Get<T>() : nullptr;
    }

    static void Relink(Ref<T>& ref, const Relinker& relinker) {
        Object* copy = relinker.CopyOf(ref.Id());
        if (!copy) {
            return;
        }
        if constexpr (std::is_same_v<T, Transform>) {
            ref = static_cast<Entity*>(copy)->transform;
        } else {
            ref = dynamic_cast<T*>(copy);
        }
    }
};

}  // namespace tolvane::engine
