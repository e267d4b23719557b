/*
 * Holds every entity in one table, runs the steps of their components and destroys what has been
 * doomed. A component waits in `starting` until RunStarts, and from then on stands in one list for
 * each step it overrides. Doom only takes note; DestroyDoomed does the work in rounds of marking,
 * farewells and freeing. The lists hold Refs that are tested before use, since a component may be
 * gone by the time its turn comes.
 */
#include "engine/scene/World.h"

#include <bit>

#include "engine/scene/Runtime.h"

namespace tolvane::engine {

World& World::Current() {
    return Runtime::Use<World>();
}

List<Ref<Entity>> World::Roots() const {
    List<Ref<Entity>> roots;
    for (const auto& entity : entities) {
        // ClearScene goes by this list and so passes over roots that are not awake, while Clear
        // takes them too.
        if (entity->awake && !entity->transform->Parent()) {
            roots.emplace_back(entity.get());
        }
    }
    return roots;
}

std::uint64_t World::Hash() const {
    constexpr std::uint64_t kPrime = 0x100000001B3;
    std::uint64_t sum = 0;  // A sum, because the order of the table depends on when templates were loaded.
    for (const auto& entity : entities) {
        if (entity->active) {
            const Vec3 position = entity->transform->LocalPosition();
            std::uint64_t hash = 0;
            for (const float axis : {position.x, position.y, position.z}) {
                // Takes the exact bits, so the smallest rounding difference shows, and 0 and -0
                // count as different. The multiplication after each axis makes their order matter.
                hash = (hash ^ std::bit_cast<std::uint32_t>(axis)) * kPrime;
            }
            sum += hash;
        }
    }
    return sum;
}

Entity& World::Make(Transform* parent) {
    Entity& entity = *entities.emplace_back(new Entity);
    // The entity's index in the table, which lets FreeLeaving remove it without a search.
    entity.slot = entities.size() - 1;
    entity.transform->Link(parent);
    return entity;
}

void World::Enlist(Component& component) {
    if (!component.started) {
        starting.emplace_back(&component);
        return;
    }
    for (int step = 0; step < Component::kStepCount; ++step) {
        // `listed` keeps a component that enlists again from being called twice in a step.
        if (component.overrides[step] && !std::exchange(component.listed[step], true)) {
            stepping[step].emplace_back(&component);
        }
    }
}

void World::RunStarts() {
    // By index: a start step may bring more components to life.
    for (std::size_t i = 0; i < starting.size(); ++i) {
        Component* component = starting[i].Get();
        // One that is not running is skipped and then dropped by the clear below, so it has to be
        // enlisted again to get its start.
        if (component && component->running && !std::exchange(component->started, true)) {
            // `started` is set by now, so this puts it on the step lists.
            Enlist(*component);
            component->Call(&Component::OnStart);
        }
    }
    starting.clear();
}

void World::Run(Component::Step step, void (Component::*call)()) {
    std::vector<Ref<Component>>& list = stepping[step];
    // The count is fixed first, so a component enlisted during this step waits for the next run of
    // it. The index stays good if the list grows and moves in memory.
    for (std::size_t i = 0, count = list.size(); i < count; ++i) {
        if (Component* component = list[i].Get(); component && component->running) {
            component->Call(call);
        }
    }
    std::erase_if(list, [step](const Ref<Component>& component) {
        // Clears `listed` for whatever it drops, so that a component can enlist again later.
        return !component || !(component->listed[step] = component->running && component->overrides[step]);
    });
}

void World::NotifyAppPause(bool paused) {
    for (const Ref<Component>& component : FindAll<Component>()) {
        if (component && component->created) {
            Faults::Guard(component.Id(), [&] { component->OnAppPause(paused); });
        }
    }
}

void World::Doom(Entity& entity) {
    if (!std::exchange(entity.doomed, true)) {
        doomedEntities.emplace_back(&entity);
    }
}

void World::Doom(Component& component) {
    doomedComponents.emplace_back(&component);
}

void World::DestroyDoomed() {
    // A farewell may doom more, and that goes in the next round.
    while (!doomedEntities.empty() || !doomedComponents.empty()) {
        for (const Ref<Entity>& root : doomedEntities) {
            if (root) {
                root->transform->ForEachUnder([this](Transform& each) { Condemn(*each.entity); });
            }
        }
        doomedEntities.clear();
        // Comes after Condemn, which adds the components of doomed entities to this list, and
        // before the farewells, so that what they doom lands on an empty list.
        leavingComponents.swap(doomedComponents);
        SayFarewells();
        FreeLeaving();
    }
}

void World::Condemn(Entity& entity) {
    // A parent and its child may both be doomed. The flag lets each entity in once, as a second
    // entry would free its slot twice.
    if (!std::exchange(entity.leaving, true)) {
        leavingEntities.push_back(&entity);
        for (const auto& component : entity.components) {
            Doom(*component);
        }
    }
}

/// The game's components go first, while the runtime's that they may call still work.
void World::SayFarewells() {
    for (const bool ofRuntime : {false, true}) {
        for (const Ref<Component>& component : leavingComponents) {
            if (component && component->type->ofRuntime == ofRuntime) {
                component->SayFarewell();
            }
        }
    }
}

void World::FreeLeaving() {
    // Tasks are freed between the end of their owners' lives and the end of their memory.
    for (const Ref<Component>& component : leavingComponents) {
        // For components that go while their entity stays. Those of leaving entities end in Unlink
        // and are freed with the entity.
        if (component && !component->entity->leaving) {
            List<std::unique_ptr<Component>>& siblings = component->entity->components;
            const auto owner = std::ranges::find(siblings, component.Get(), &std::unique_ptr<Component>::get);
            deadComponents.push_back(std::move(*owner));
            siblings.erase(owner);
            deadComponents.back()->EndLife();
        }
    }
    for (Entity* entity : leavingEntities) {
        Unlink(*entity);
    }
    Tasks::ClearEnded();
    deadComponents.clear();
    for (Entity* entity : leavingEntities) {
        // Read afresh for each entity, since an earlier removal may have moved it. The last entity
        // fills the gap: in a table of five, removing slot 1 moves the entity from slot 4 there.
        const std::size_t slot = entity->slot;
        entities.back()->slot = slot;
        std::swap(entities[slot], entities.back());
        entities.pop_back();
    }
    leavingEntities.clear();
    leavingComponents.clear();
}

void World::Unlink(Entity& entity) {
    for (const auto& component : entity.components) {
        component->EndLife();
    }
    entity.EndLife();
    Transform& transform = *entity.transform;
    // A parent that is leaving too takes its list of children with it.
    if (transform.parent && !transform.parent->entity->leaving) {
        transform.parent->children.Remove(&transform);
    }
    for (Transform* child : transform.children) {
        if (!child->entity->leaving) {  // A farewell hung it here.
            // Made a root, so it does not point to a parent that is about to be freed, and doomed
            // for the next round.
            child->parent = nullptr;
            Doom(*child->entity);
        }
    }
}

void World::ClearScene() {
    for (const Ref<Entity>& root : Roots()) {
        if (!root->kept) {
            root->Destroy();
        }
    }
    DestroyDoomed();
}

void World::Clear() {
    ClearScene();
    // Repeats because a farewell may make new entities.
    while (!entities.empty()) {
        for (const auto& entity : entities) {
            entity->Destroy();
        }
        DestroyDoomed();
    }
}

}  // namespace tolvane::engine
