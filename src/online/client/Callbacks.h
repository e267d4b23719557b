#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tolvane::online {

/// Whom a callback is for. Once the owner is gone its request still completes, but the callback is dropped.
/// An empty owner counts as gone, and any callback may be empty.
using Owner = std::weak_ptr<const void>;

using SuccessCallback = std::function<void(bool success)>;
using ResultCallback = std::function<void(bool success, const std::string& error)>;

template <class... Parameters, class... Arguments>
void Notify(const Owner& owner, const std::function<void(Parameters...)>& callback,
            Arguments&&... arguments) {
    if (const auto alive = owner.lock(); alive && callback) {
        callback(std::forward<Arguments>(arguments)...);
    }
}

}  // namespace tolvane::online
