#pragma once

#include "engine/scene/Entity.h"

namespace tolvane::engine {

/// Owns every entity, and takes their components through the frame.
class World final : public Object {
public:
    static World& Current();

    /// The first `T` on an active entity, or none.
    template <class T>
    static Ref<T> Find(Hidden hidden = Hidden::Skip) {
        const List<Ref<T>> all = FindAll<T>(hidden);
        return all.empty() ? nullptr : all.front();
    }

    /// In file order within each tree. It looks at every component there is, so it is not for every frame.
    template <class T>
    static List<Ref<T>> FindAll(Hidden hidden = Hidden::Skip) {
        List<Ref<T>> all;
        for (const Ref<Entity>& root : Current().Roots()) {
            if (hidden == Hidden::Include || root->IsActive()) {
                root->ForEach<T>([&](T& match) { all.emplace_back(&match); }, hidden);
            }
        }
        return all;
    }

    /// The living entities that have no parent.
    List<Ref<Entity>> Roots() const;
    int EntityCount() const { return static_cast<int>(entities.size()); }
    /// Of the places of all active entities, to tell whether two runs went the same way.
    std::uint64_t Hash() const;

    // For the loop.
    void RunStarts();
    void RunFixedUpdates() { Run(Component::kFixedUpdate, &Component::FixedUpdate); }
    void RunUpdates() { Run(Component::kUpdate, &Component::Update); }
    void RunLateUpdates() { Run(Component::kLateUpdate, &Component::LateUpdate); }
    void DestroyDoomed();
    void NotifyAppPause(bool paused);
    /// Destroys at once all that is not kept across loads.
    void ClearScene();
    /// Destroys everything at once, templates included.
    void Clear();

private:
    friend class Component;
    friend class Entity;
    friend class EntityBuilder;

    Entity& Make(Transform* parent);
    void Enlist(Component& component);
    void Run(Component::Step step, void (Component::*call)());
    void Doom(Entity& entity);
    void Doom(Component& component);
    void Condemn(Entity& entity);
    void SayFarewells();
    void FreeLeaving();
    void Unlink(Entity& entity);

    std::vector<std::unique_ptr<Entity>> entities;
    std::vector<Ref<Component>> starting;
    std::array<std::vector<Ref<Component>>, Component::kStepCount> stepping;
    std::vector<Ref<Entity>> doomedEntities;
    std::vector<Ref<Component>> doomedComponents;
    // What is being destroyed right now.
    std::vector<Entity*> leavingEntities;
    std::vector<Ref<Component>> leavingComponents;
    std::vector<std::unique_ptr<Component>> deadComponents;
};

}  // namespace tolvane::engine
