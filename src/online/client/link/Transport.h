#pragma once

#include <chrono>

#include "online/protocol/Exchange.h"

namespace tolvane::online {

using Deadline = std::chrono::steady_clock::time_point;

/// Carries a request to the service and waits for its answer.
class Transport {
public:
    virtual ~Transport() = default;

    /// Throws when no answer has come by the deadline, or none can.
    virtual Response Send(const Request& request, Deadline deadline) = 0;
    /// Called from another thread: whatever is unanswered at `deadline`, now or later, is given up.
    virtual void GiveUpAt(Deadline /*deadline*/) {}
};

}  // namespace tolvane::online
