#pragma once

#include <cstdint>
#include <string>

namespace tolvane::bench {

struct ServerBenchOptions {
    std::int64_t accounts = 100'000;
    std::string databaseUrl;
    double secondsPerRun = 2;
    bool floods = false;
};

/// Starts a server on loopback, loads it first with a small population and then with the whole, and prints
/// the figures.
void RunServerBench(const ServerBenchOptions& options);

}  // namespace tolvane::bench
