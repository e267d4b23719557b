#include "apps/bench/server/ServerBench.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>

#include <fmt/format.h>

#include "apps/bench/server/LoadGenerator.h"
#include "apps/bench/server/Population.h"
#include "apps/bench/server/ScratchFolder.h"
#include "online/http/HttpServer.h"
#include "online/service/Service.h"

namespace tolvane::bench {
namespace {

constexpr std::int64_t kBaselineAccounts = 10'000;
constexpr int kConnections = 64;
constexpr int kCrowdConnections = 1000;

const std::map<Traffic, const char*> kNames{{Traffic::Health, "health"}, {Traffic::Read, "read"},
                                            {Traffic::Search, "search"}, {Traffic::Save, "save"},
                                            {Traffic::Score, "score"},   {Traffic::Page, "page"},
                                            {Traffic::Mixed, "mixed"}};

class ServerBench {
public:
    ServerBench(const ServerBenchOptions& options, const std::string& databaseUrl)
        : options(options),
          service(
              {.databaseUrl = databaseUrl, .log = [](const std::string& line) { std::cerr << line + '\n'; }}),
          population(databaseUrl),
          server(service, {.address = "127.0.0.1:0"}) {}

    void Run() {
        fmt::print("{:>9} {:<7} {:>11} {:>11} {:>9} {:>9} {:>7}\n", "accounts", "traffic", "connections",
                   "requests/s", "p50 ms", "p99 ms", "errors");
        const auto small = MeasureEach(std::min(kBaselineAccounts, options.accounts));
        const auto large = MeasureEach(options.accounts);
        const Measurement mixed = Measure(Traffic::Mixed, kConnections);
        Measure(Traffic::Mixed, kCrowdConnections);

        // By the median, which a hiccup of the machine moves least.
        double growth = 0;
        for (const auto& [traffic, measurement] : large) {
            if (traffic != Traffic::Health && small.at(traffic).medianMs > 0) {
                growth = std::max(growth, measurement.medianMs / small.at(traffic).medianMs);
            }
        }
        fmt::print(
            R"({{"accounts":{},"helloPerSecond":{:.0f},"readsPerSecond":{:.0f},"mixedPerSecond":{:.0f},)"
            R"("p99Ms":{:.2f},"growth":{:.2f},"errors":{}}})"
            "\n",
            options.accounts, large.at(Traffic::Health).perSecond, large.at(Traffic::Read).perSecond,
            mixed.perSecond, mixed.p99Ms, growth, errors);
    }

private:
    std::map<Traffic, Measurement> MeasureEach(std::int64_t accounts) {
        population.GrowTo(accounts);
        std::map<Traffic, Measurement> measurements;
        for (const auto& [traffic, name] : kNames) {
            if (traffic != Traffic::Mixed) {
                measurements[traffic] = Measure(traffic, kConnections);
            }
        }
        return measurements;
    }

    Measurement Measure(Traffic traffic, int connections) {
        const Measurement result =
            GenerateLoad(server.Port(), connections, std::chrono::duration<double>(options.secondsPerRun),
                         [&](std::mt19937_64& random) { return population.NextRequest(traffic, random); });
        errors += result.errors;
        fmt::print("{:>9} {:<7} {:>11} {:>11.0f} {:>9.2f} {:>9.2f} {:>7}\n", population.Size(),
                   kNames.at(traffic), connections, result.perSecond, result.medianMs, result.p99Ms,
                   result.errors);
        std::fflush(stdout);
        return result;
    }

    const ServerBenchOptions& options;
    online::Service service;
    Population population;
    online::HttpServer server;
    std::int64_t errors = 0;
};

}  // namespace

void RunServerBench(const ServerBenchOptions& options) {
    const ScratchFolder scratch;
    const bool given = !options.databaseUrl.empty();
    ServerBench(options, given ? options.databaseUrl : "sqlite://" + scratch.path + "/bench.db").Run();
}

}  // namespace tolvane::bench
