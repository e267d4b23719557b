#pragma once

#include <exception>
#include <string_view>

#include "engine/base/Object.h"

namespace tolvane::engine {

/// The net under game code: a callback or task that throws is logged and ended, and the game goes on.
/// Tests and playtests fail on any fault.
class Faults {
public:
    static void Report(ObjectId where, std::string_view what);
    static int Count();
    static void ResetCount();

    /// Runs `call` on behalf of `owner`, and answers whether it came through.
    template <class Call>
    static bool Guard(ObjectId owner, Call&& call) {
        try {
            call();
            return true;
        } catch (const std::exception& fault) {
            Report(owner, fault.what());
            return false;
        }
    }
};

}  // namespace tolvane::engine
