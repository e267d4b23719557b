#pragma once

#include "engine/base/Event.h"
#include "engine/base/Fields.h"
#include "engine/flow/Task.h"
#include "engine/scene/TransformTweens.h"

namespace tolvane::engine {

struct ComponentType;

/// A piece of behaviour or data on an entity. Its constructor only gives its fields their defaults, because
/// templates are made of components too, and those never come to life.
///
/// When a tree of entities becomes active, the runtime's own components (those of this namespace) are created
/// and enabled first, then the game's, each in file order; so game code always finds bodies and widgets
/// ready.
class Component : public Object {
public:
    /// Lists the fields that content sets and that a copy takes over. `enabled` comes with every component.
    virtual void Describe(Fields& /*fields*/) {}

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, on an active entity.
    bool IsRunning() const { return running; }
    /// Takes it off its entity at the end of the frame.
    void Remove();

    /// `Animate(transform).LocalY(0, 2s)`: the tween ends with this component or with the target.
    template <class T>
    typename T::Tweens Animate(T* target) const {
        return Animate(Ref<T>(target));
    }

    template <class T>
    typename T::Tweens Animate(Ref<T> target) const {
        return {*this, *target};
    }

    /// Cancelled when this component is destroyed.
    CancelToken DestroyToken() const { return CancelToken(Id()); }
    /// Cancelled when the entity is hidden, or by StopRoutines.
    CancelToken RoutineToken() const { return routines.Token(); }
    void StopRoutines();

    std::string DebugPath() const override;

    Entity* const entity;
    Transform* const transform;

protected:
    Component();

    /// Asks for OnMoved.
    void WatchTransform() { transform->watched = true; }

private:
    friend class Entity;
    friend class EntityBuilder;
    friend class World;

    /// The steps that are called again and again. A component is dropped from one that it does not override.
    enum Step { kFixedUpdate, kUpdate, kLateUpdate, kStepCount };

    /// Once, when the fields of its whole tree are set, even on a hidden entity; before any OnCreate of the
    /// tree.
    virtual void OnLoad() {}
    /// Once, when its entity is first active, even if the component is disabled.
    virtual void OnCreate() {}
    /// Whenever it begins to run: after OnCreate, and on being shown or enabled.
    virtual void OnEnable() {}
    /// Once, before its first frame.
    virtual void OnStart() {}
    /// Before each physics step.
    virtual void FixedUpdate() { overrides[kFixedUpdate] = false; }
    virtual void Update() { overrides[kUpdate] = false; }
    /// After tasks, tweens, navigation and animation.
    virtual void LateUpdate() { overrides[kLateUpdate] = false; }
    /// Whenever it stops running, also ahead of its destruction.
    virtual void OnDisable() {}
    /// If it was created. Refs to it and to whatever goes with it still hold.
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool /*paused*/) {}
    /// Its entity, or one above it, got another parent or another place among its siblings.
    virtual void OnParentChanged() {}
    /// Its entity's layer changed.
    virtual void OnLayerChanged() {}
    /// The world placement has gone stale, and will not be reported again before someone reads it. Only note
    /// it here: the tree is in the middle of a change.
    virtual void OnMoved() {}
    /// Whenever IsRunning changes, ahead of OnEnable and OnDisable: for the runtime's own lists of what runs,
    /// which must hear of it even where a class's OnEnable and OnDisable are another's to override.
    virtual void RunningChanged() {}

    /// Calls whichever of OnCreate, OnEnable and OnDisable its state calls for.
    void CatchUp();
    void SayFarewell();
    void Call(void (Component::*step)());

    /// Hands the entity to the constructor, so that no component has to pass it on.
    static inline Entity* underConstruction = nullptr;

    const ComponentType* type = nullptr;
    CancelSource routines;
    bool enabled = true;
    bool created = false;
    bool running = false;
    bool started = false;
    bool removed = false;
    std::array<bool, kStepCount> overrides{true, true, true};
    std::array<bool, kStepCount> listed{};
};

/// What the runtime knows of a component class.
struct ComponentType {
    template <class T>
    static const ComponentType& Of() {
        static const ComponentType type(typeid(T),
                                        []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
        return type;
    }

    /// Null unless a class of this name is registered.
    static const ComponentType* Named(std::string_view name);
    static void Register(const ComponentType& type);

    ComponentType(const std::type_info& type, std::unique_ptr<Component> (*make)());

    std::string name;
    bool ofRuntime;
    std::unique_ptr<Component> (*make)();
};

/// Lets content name these components: `const RegisterComponents<Bridge> registered;` in the class's source
/// file.
template <class... Components>
struct RegisterComponents {
    RegisterComponents() { (ComponentType::Register(ComponentType::Of<Components>()), ...); }
};

}  // namespace tolvane::engine
