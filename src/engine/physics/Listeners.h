#pragma once

#include "engine/scene/Entity.h"

namespace tolvane::engine {

/// Calls `tell` on each running component of the entity that is a `Listener`.
template <class Listener, class Tell>
void TellListeners(const Entity& entity, Tell tell) {
    // By index: a listener may add a component.
    for (int index = 0; index < entity.Components().Count(); ++index) {
        Component& component = *entity.Components()[index];
        if (auto* listener = dynamic_cast<Listener*>(&component); listener && component.IsRunning()) {
            Faults::Guard(component.Id(), [&] { tell(*listener); });
        }
    }
}

}  // namespace tolvane::engine
