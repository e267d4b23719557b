#pragma once

#include <functional>

#include "engine/base/List.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace tolvane::engine {

/// Keeps objects that were given back, to hand them out again instead of making new ones.
template <class T>
class ObjectPool {
public:
    struct Actions {
        std::function<Ref<T>()> make;
        std::function<void(T&)> onGet;
        std::function<void(T&)> onRelease;
        std::function<void(T&)> onDiscard;  ///< For an object given back while the pool is full.
    };

    ObjectPool(Actions actions, int mostIdle) : actions(std::move(actions)), mostIdle(mostIdle) {
        idle.reserve(mostIdle);
    }

    Ref<T> Get() {
        DropDestroyed();
        Ref<T> object;
        if (idle.empty()) {
            object = actions.make();
        } else {
            object = idle.back();
            idle.pop_back();
        }
        actions.onGet(*object);
        return object;
    }

    /// An object that is idle already is refused, so that two takers can never share one.
    void Release(Ref<T> object) {
        DropDestroyed();
        if (idle.Contains(object)) {
            Log::Error("An object was given back to its pool twice: ", object.Id().DebugPath());
            return;
        }
        actions.onRelease(*object);
        if (idle.Count() < mostIdle) {
            idle.push_back(object);
        } else {
            actions.onDiscard(*object);
        }
    }

private:
    /// An idle object goes with whatever it was last hung on.
    void DropDestroyed() { std::erase(idle, Ref<T>{}); }

    Actions actions;
    int mostIdle;
    List<Ref<T>> idle;
};

}  // namespace tolvane::engine
