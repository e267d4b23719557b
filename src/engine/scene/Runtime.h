#pragma once

#include <filesystem>
#include <memory>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/flow/Workers.h"

namespace tolvane::engine {

/// The points of a frame at which systems do their work, in order. Between them the components take their
/// steps.
enum class Phase {
    Input,         ///< Touches, keys and server answers. Then come the start steps.
    Physics,       ///< Once for each physics step, after the components' FixedUpdate.
    AfterPhysics,  ///< Once a frame. Then come Update, tasks and tweens.
    Navigation,
    Animation,  ///< Then come the start steps that this frame has caused, and LateUpdate.
    Effects,
    Camera,
    Layout,
    Audio,  ///< Then comes destruction.
    End,
};

/// The game's loop and everything that lives in it, with no window, picture or sound. There is one at a time.
///
/// A system is an Object of which the runtime holds one, made on first use. It subscribes to its phases in
/// its constructor, and outlives every entity.
class Runtime {
public:
    struct Options {
        std::filesystem::path content;
        std::uint64_t seed = 0;
        /// Results from other threads arrive in the same frame on every run, however long that takes.
        bool lockstep = false;
    };

    explicit Runtime(Options options);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    static Runtime& Current();

    template <class System>
    static System& Use() {
        System* system = instance<System>.Get();
        return system ? *system : Provide<System>();
    }

    /// Makes a system that takes arguments, ahead of its first use.
    template <class System, class... Args>
    static System& Provide(Args&&... args) {
        return Install<System>(std::make_unique<System>(std::forward<Args>(args)...));
    }

    /// Puts an implementation in the place of `System`.
    template <class System>
    static System& Install(std::unique_ptr<System> system) {
        instance<System> = system.get();
        Current().systems.push_back(std::move(system));
        return *instance<System>;
    }

    /// None unless it has been used or provided.
    template <class System>
    static Ref<System> Find() {
        return instance<System>;
    }

    static Event<>& On(Phase phase) { return Current().phases[static_cast<int>(phase)]; }
    static Workers& Background() { return Current().workers; }

    /// Runs one frame that took this long in the real world.
    void Step(float realSeconds);
    /// The app goes to the background or comes back: components hear of it, then `e_appPause`.
    void SetAppPaused(bool paused);
    bool IsAppPaused() const { return appPaused; }
    /// Equal for two runs that went the same way.
    std::uint64_t StateHash() const;

    const Options options;
    Event<bool> e_appPause;

private:
    template <class System>
    static inline Ref<System> instance;

    std::array<Event<>, static_cast<int>(Phase::End) + 1> phases;
    std::vector<std::unique_ptr<Object>> systems;
    Workers workers;
    bool appPaused = false;
};

}  // namespace tolvane::engine
