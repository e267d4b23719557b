#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>

#include "online/protocol/Exchange.h"

namespace tolvane::bench {

struct Measurement {
    double perSecond = 0;  ///< Requests answered with success.
    std::int64_t succeeded = 0;
    double medianMs = 0;
    double p99Ms = 0;
    std::int64_t errors = 0;  ///< Other answers, broken connections, and requests never answered.
};

/// The next request of the connection numbered `caller`, of `callers` in all.
using RequestSource = std::function<online::Request(std::mt19937_64& random, int caller, int callers)>;

/// Keeps one request under way on each connection to a port of 127.0.0.1, for as long as `length`.
Measurement GenerateLoad(int port, int connections, std::chrono::duration<double> length,
                         const RequestSource& nextRequest);

/// One request on a connection of its own, answered in full before it returns.
online::Response Exchange(int port, const online::Request& request);

}  // namespace tolvane::bench
