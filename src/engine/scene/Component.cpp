/*
 * Takes a component through its life and keeps the register of component classes. CatchUp compares
 * the flags with what the entity and the enabled switch ask for, and calls the steps that close
 * the gap; SetEnabled and SayFarewell change a flag and leave the rest to it. OnCreate, OnEnable,
 * OnDisable and OnDestroy run inside Faults::Guard.
 */
#include "engine/scene/Component.h"

#include <map>
#include <utility>

#include "engine/scene/Entity.h"
#include "engine/scene/World.h"

namespace tolvane::engine {
namespace {

// Made on first use, so global objects can register types whatever order their source files are
// initialised in.
std::map<std::string_view, const ComponentType*>& RegisteredTypes() {
    static std::map<std::string_view, const ComponentType*> types;
    return types;
}

Entity* Require(Entity* entity) {
    if (!entity) {
        throw std::logic_error("components are made by Entity::Add");
    }
    return entity;
}

}  // namespace

Component::Component()
    : entity(Require(std::exchange(underConstruction, nullptr))), transform(entity->transform) {
    // Begins cancelled, and StopRoutines does not renew a cancelled source.
    routines.Cancel();
}

void Component::SetEnabled(bool value) {
    enabled = value;
    // Before creation only the flag is noted, since CatchUp would run OnCreate at once on an
    // active entity.
    if (created) {
        CatchUp();
    }
}

void Component::Remove() {
    World::Current().Doom(*this);
}

void Component::StopRoutines() {
    if (!routines.IsCancelled()) {
        routines.Renew();
    }
}

std::string Component::DebugPath() const {
    return Concat(entity->DebugPath(), " (", TypeName(typeid(*this)), ")");
}

void Component::CatchUp() {
    if (entity->IsActive() && !removed && !created) {
        created = true;
        Call(&Component::OnCreate);
    }
    // Worked out after OnCreate, which may have disabled the component; then OnEnable is not
    // called.
    const bool shouldRun = entity->IsActive() && !removed && enabled;
    if (shouldRun == running) {
        return;
    }
    // Set ahead of the calls below, so that one of them may change the state and enter CatchUp
    // again.
    running = shouldRun;
    if (running) {
        World::Current().Enlist(*this);
    }
    RunningChanged();
    Call(running ? &Component::OnEnable : &Component::OnDisable);
}

void Component::SayFarewell() {
    // Only the first call acts. With `removed` set, CatchUp stops a running component, so
    // OnDisable comes before OnDestroy; one that was never created gets neither.
    if (std::exchange(removed, true)) {
        return;
    }
    CatchUp();
    if (created) {
        Call(&Component::OnDestroy);
    }
}

void Component::Call(void (Component::*step)()) {
    Faults::Guard(Id(), [&] { (this->*step)(); });
}

ComponentType::ComponentType(const std::type_info& type, std::unique_ptr<Component> (*make)())
    : name(TypeName(type)), ofRuntime(QualifiedTypeName(type).starts_with("tolvane::engine::")), make(make) {}

const ComponentType* ComponentType::Named(std::string_view name) {
    const auto found = RegisteredTypes().find(name);
    return found == RegisteredTypes().end() ? nullptr : found->second;
}

void ComponentType::Register(const ComponentType& type) {
    // The keys are views of type.name, so a registered type has to stay in place, as the statics
    // in Of do. Registering the same type twice changes nothing.
    if (RegisteredTypes().emplace(type.name, &type).first->second != &type) {
        throw std::logic_error(Concat("two components are named ", type.name));
    }
}

}  // namespace tolvane::engine
