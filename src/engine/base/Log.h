#pragma once

#include <functional>
#include <string_view>

#include "engine/base/Strings.h"

namespace tolvane::engine {

/// Messages on standard error.
class Log {
public:
    /// A diagnostic for developers. It costs nothing while the log is off, which it is at first.
    template <class... Pieces>
    static void Error(const Pieces&... pieces) {
        if (IsEnabled()) {
            Write(Concat(pieces...));
        }
    }

    /// Something the player has to know, such as a save that failed. Always written.
    template <class... Pieces>
    static void Report(const Pieces&... pieces) {
        Write(Concat(pieces...));
    }

    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    /// Sends every line to `sink` instead, until it is called with none.
    static void Redirect(std::function<void(std::string_view)> sink);

private:
    static void Write(std::string_view line);
};

}  // namespace tolvane::engine
