#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace tolvane::engine {

/// Whether a search takes in entities that are not active.
enum class Hidden { Skip, Include };

/// A named thing in the scene: a transform and its components. The world owns it; everything else holds a
/// Ref.
class Entity final : public Object {
public:
    /// An empty, active entity.
    static Ref<Entity> Create(std::string name, Ref<Transform> parent = nullptr);

    /// Shown, and so is every entity above it.
    bool IsActive() const { return active; }
    /// Its own switch, whatever those above it say.
    bool IsActiveSelf() const { return activeSelf; }
    void SetActive(bool value);

    Layer GetLayer() const { return layer; }
    void SetLayer(Layer value);

    /// Takes effect at the end of the frame, for everything under it too.
    void Destroy();
    void Destroy(Seconds delay);
    bool IsDoomed() const { return doomed; }
    /// Makes it a root that outlives the scene.
    void KeepAcrossLoads();

    /// `setUp` gets the component before its creation step.
    template <class T, class SetUp = void (*)(T&)>
    Ref<T> Add(SetUp setUp = [](T&) {}) {
        T& component = static_cast<T&>(Attach(ComponentType::Of<T>()));
        setUp(component);
        Awaken(component);
        return &component;
    }

    /// The first component that is a `T`, which may be an interface; the entity or its transform if `T` is
    /// that.
    template <class T>
    Ref<T> Get() const {
        if constexpr (std::is_same_v<T, Entity>) {
            return const_cast<Entity*>(this);
        } else if constexpr (std::is_same_v<T, Transform>) {
            return transform;
        } else {
            for (const auto& component : components) {
                if (T* match = dynamic_cast<T*>(component.get())) {
                    return match;
                }
            }
            return nullptr;
        }
    }

    /// On this entity, or the nearest above it.
    template <class T>
    Ref<T> GetInParent() const {
        const Ref<T> own = Get<T>();
        return own || !transform->Parent() ? own : transform->Parent()->entity->GetInParent<T>();
    }

    /// On this entity, or the first under it in file order.
    template <class T>
    Ref<T> GetInChildren(Hidden hidden = Hidden::Skip) const {
        Ref<T> first;
        ForEach<T>([&](T& match) { first = first ? first : &match; }, hidden);
        return first;
    }

    template <class T>
    List<Ref<T>> GetAllInChildren(Hidden hidden = Hidden::Skip) const {
        List<Ref<T>> all;
        ForEach<T>([&](T& match) { all.emplace_back(&match); }, hidden);
        return all;
    }

    /// Visits each `T` on this entity and under it, in file order. `visit` must not change the tree.
    template <class T, class Visit>
    void ForEach(Visit&& visit, Hidden hidden = Hidden::Skip) const {
        for (const auto& component : components) {
            if (T* match = dynamic_cast<T*>(component.get())) {
                visit(*match);
            }
        }
        for (const Transform* child : transform->Children()) {
            if (hidden == Hidden::Include || child->entity->activeSelf) {
                child->entity->ForEach<T>(visit, hidden);
            }
        }
    }

    /// Walk it by index if what you call can add one.
    const List<std::unique_ptr<Component>>& Components() const { return components; }

    std::string DebugPath() const override;

    std::string name;
    Transform* const transform = &ownTransform;

private:
    friend class EntityBuilder;
    friend class Transform;
    friend class World;

    Entity() = default;

    Component& Attach(const ComponentType& type);
    void Awaken(Component& component);
    /// Brings a tree that has just been built or copied to life.
    void Awaken();
    /// Makes the tree and its components follow a change of a switch or a parent.
    void RefreshActive();
    void SpreadActive(bool value);
    void ParentChanged();
    void Moved();
    /// Calls `step` on the components of the tree, which may change the tree as they like.
    void Broadcast(void (Component::*step)());

    Transform ownTransform{this};
    List<std::unique_ptr<Component>> components;
    Layer layer;
    std::size_t slot = 0;  ///< In the world's table.
    bool activeSelf = true;
    bool active = false;
    bool awake = false;  ///< False for a template, and for a scene that is still loading.
    bool doomed = false;
    bool leaving = false;  ///< Its destruction is under way.
    bool kept = false;
};

}  // namespace tolvane::engine
