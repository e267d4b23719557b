/*
 * Creates entities and keeps activity, layers and component notifications in step across the tree.
 * An entity is active when it is awake, its own switch is on and its parent, if any, is active.
 * RefreshActive works this out and, on a change, updates the affected tree before it notifies
 * components through Broadcast. Broadcast works from a snapshot, so that handlers may change the
 * tree.
 */
#include "engine/scene/Entity.h"

#include "engine/scene/World.h"

namespace tolvane::engine {
namespace {

/// The components that are being notified. Notifications nest, so each uses the stretch it has added on top.
std::vector<Ref<Component>> notified;

Task DestroyLater(Entity& entity, Seconds delay) {
    co_await Wait(delay);
    entity.Destroy();
}

}  // namespace

Ref<Entity> Entity::Create(std::string name, Ref<Transform> parent) {
    Entity& entity = World::Current().Make(parent.Get());
    entity.name = std::move(name);
    entity.layer = parent ? parent->entity->layer : Layer{};
    entity.Awaken();
    return &entity;
}

void Entity::SetActive(bool value) {
    activeSelf = value;
    RefreshActive();
}

void Entity::SetLayer(Layer value) {
    if (std::exchange(layer, value) == value) {
        return;
    }
    // By index, since a handler may add a component and so reallocate the list.
    for (int i = 0; i < components.Count(); ++i) {
        components[i]->Call(&Component::OnLayerChanged);
    }
}

void Entity::Destroy() {
    World::Current().Doom(*this);
}

void Entity::Destroy(Seconds delay) {
    DestroyLater(*this, delay);
}

void Entity::KeepAcrossLoads() {
    transform->SetParent(nullptr);
    kept = true;
}

std::string Entity::DebugPath() const {
    return transform->Parent() ? Concat(transform->Parent()->entity->DebugPath(), "/", name) : name;
}

Component& Entity::Attach(const ComponentType& type) {
    // Set before `make`, which takes no argument that would tell the new component its entity.
    Component::underConstruction = this;
    Component& component = *components.emplace_back(type.make());
    component.type = &type;
    // SpreadActive reaches components only when activity changes, so one that joins an active
    // entity has its routines renewed here.
    if (active) {
        component.routines.Renew();
    }
    return component;
}

void Entity::Awaken(Component& component) {
    if (awake) {
        component.Call(&Component::OnLoad);
        component.CatchUp();
    }
}

void Entity::Awaken() {
    // The whole tree is marked awake before the first OnLoad, so a component that a handler adds
    // gets its own OnLoad at once. The snapshot does not contain it.
    transform->ForEachUnder([](Transform& each) { each.entity->awake = true; });
    Broadcast(&Component::OnLoad);
    RefreshActive();
}

void Entity::RefreshActive() {
    const Transform* parent = transform->Parent();
    const bool value = awake && activeSelf && (!parent || parent->entity->active);
    if (value != active) {
        SpreadActive(value);
        Broadcast(&Component::CatchUp);
    }
}

void Entity::SpreadActive(bool value) {
    active = value;
    for (const auto& component : components) {
        if (active) {
            component->routines.Renew();
        } else {
            component->routines.Cancel();
        }
    }
    for (Transform* child : transform->Children()) {
        // A child that is switched off is already inactive, with all under it, and stays so.
        if (child->entity->activeSelf) {
            child->entity->SpreadActive(value);
        }
    }
}

void Entity::ParentChanged() {
    RefreshActive();
    Broadcast(&Component::OnParentChanged);
}

void Entity::Moved() {
    for (const auto& component : components) {
        component->OnMoved();
    }
}

void Entity::Broadcast(void (Component::*step)()) {
    const std::size_t first = notified.size();
    transform->ForEachUnder([](Transform& each) {
        for (const auto& component : each.entity->components) {
            notified.emplace_back(component.get());
        }
    });
    const std::size_t end = notified.size();
    for (const bool ofRuntime : {true, false}) {
        // A nested call appends from `end` and trims back afterwards: if this one uses entries 0
        // to 4, the nested one starts at 5. That can reallocate the vector, hence the index.
        for (std::size_t i = first; i < end; ++i) {
            if (Component* component = notified[i].Get();
                component && component->type->ofRuntime == ofRuntime) {
                component->Call(step);
            }
        }
    }
    notified.resize(first);
}

}  // namespace tolvane::engine
