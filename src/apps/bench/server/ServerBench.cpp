/*
 * Runs the online service inside this process, loads it over loopback, and prints a table row for
 * each measurement and one line of JSON at the end. Run measures the plain kinds of traffic at a
 * small and then at the full population, then mixed traffic, and last a few probing connections
 * beside a crowd. Every measurement goes through Load, where the load generator asks the
 * population for requests. The small round has to come first, because the population can only
 * grow.
 */
#include "apps/bench/server/ServerBench.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <thread>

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
constexpr int kProbeConnections = 16;
/// Long enough for a crowd to connect and be answered at full pace before the probe begins.
constexpr std::chrono::duration<double> kCrowdHeadStart = std::chrono::milliseconds(500);

// MeasureEach also walks this map to learn what to measure, in the order of the enum. A kind left
// out would go unmeasured there, and Print would throw on it.
const std::map<Traffic, const char*> kNames{{Traffic::Health, "health"}, {Traffic::Read, "read"},
                                            {Traffic::Search, "search"}, {Traffic::Save, "save"},
                                            {Traffic::Score, "score"},   {Traffic::Page, "page"},
                                            {Traffic::Mixed, "mixed"},   {Traffic::OneAccountSaves, "flood"}};

class ServerBench {
public:
    // Port 0 lets the system choose a free port, which Load then asks the server for.
    ServerBench(const ServerBenchOptions& options, const std::string& databaseUrl)
        : options(options),
          service(
              {.databaseUrl = databaseUrl, .log = [](const std::string& line) { std::cerr << line + '\n'; }}),
          population(databaseUrl),
          server(service, {.address = "127.0.0.1:0"}) {}

    void Run() {
        fmt::print("{:>9} {:<7} {:>11} {:>11} {:>9} {:>9} {:>7}\n", "accounts", "traffic", "connections",
                   "requests/s", "p50 ms", "p99 ms", "errors");
        // With 10,000 accounts or fewer both rounds see the same population, and the growth figure
        // then shows only the variation between two runs.
        const auto small = MeasureEach(std::min(kBaselineAccounts, options.accounts));
        const auto large = MeasureEach(options.accounts);
        const Measurement mixed = Measure(Traffic::Mixed, kConnections);
        // Its row is printed and its errors count, but its speed is not part of the JSON.
        Measure(Traffic::Mixed, kCrowdConnections);
        // What one crowd does to everybody else: one account saving from every connection, and a crowd of
        // reads.
        const Measurement flooded = MeasureBeside(Traffic::Save, Traffic::OneAccountSaves);
        const Measurement crowded = MeasureBeside(Traffic::Health, Traffic::Read);

        // By the median, which a hiccup of the machine moves least.
        double growth = 0;
        // Growth is the worst ratio of the two medians: 0.40 ms growing to 0.60 ms gives 1.50.
        // Health is left out because its request concerns no account, and a small median of 0 is
        // skipped because it would be the divisor.
        for (const auto& [traffic, measurement] : large) {
            if (traffic != Traffic::Health && small.at(traffic).medianMs > 0) {
                growth = std::max(growth, measurement.medianMs / small.at(traffic).medianMs);
            }
        }
        // Doubled braces print as single ones. Each bracketed pair is the probe's median and 99th
        // percentile while the crowd was running.
        fmt::print(
            R"({{"accounts":{},"helloPerSecond":{:.0f},"readsPerSecond":{:.0f},"mixedPerSecond":{:.0f},)"
            R"("p99Ms":{:.2f},"growth":{:.2f},"floodedSaveMs":[{:.2f},{:.2f}],"crowdedHealthMs":[{:.2f},{:.2f}],)"
            R"("errors":{}}})"
            "\n",
            options.accounts, large.at(Traffic::Health).perSecond, large.at(Traffic::Read).perSecond,
            mixed.perSecond, mixed.p99Ms, growth, flooded.medianMs, flooded.p99Ms, crowded.medianMs,
            crowded.p99Ms, errors);
    }

private:
    std::map<Traffic, Measurement> MeasureEach(std::int64_t accounts) {
        population.GrowTo(accounts);
        std::map<Traffic, Measurement> measurements;
        for (const auto& [traffic, name] : kNames) {
            if (traffic != Traffic::Mixed && traffic != Traffic::OneAccountSaves) {
                measurements[traffic] = Measure(traffic, kConnections);
            }
        }
        return measurements;
    }

    Measurement Measure(Traffic traffic, int connections) {
        const Measurement result = Load(traffic, connections, Length());
        errors += result.errors;
        Print(traffic, std::to_string(connections), result);
        return result;
    }

    /// A few connections of `probe`, alone and then while a crowd of `crowd` runs from its own. The crowd's
    /// refusals are not errors: turning it away is the point.
    Measurement MeasureBeside(Traffic probe, Traffic crowd) {
        // This run alone only prints its row, to compare with the one beside the crowd; the result
        // returned is the later one.
        Measure(probe, kProbeConnections);
        // Declared before the thread, so that if the probe throws, the jthread joins in its
        // destructor while this variable still exists.
        Measurement crowdResult;
        // With runs of 2 s the crowd lasts 3 s and the probe goes from 0.5 s to 2.5 s, so the
        // crowd is there before, during and after it.
        std::jthread crowdThread(
            [&] { crowdResult = Load(crowd, kCrowdConnections, Length() + 2 * kCrowdHeadStart); });
        std::this_thread::sleep_for(kCrowdHeadStart);
        const Measurement result = Load(probe, kProbeConnections, Length());
        // The crowd's result may be read only after the join, as the other thread writes it.
        crowdThread.join();
        errors += result.errors;
        Print(probe, fmt::format("{}+{}", kProbeConnections, kCrowdConnections), result);
        Print(crowd, std::to_string(kCrowdConnections), crowdResult);
        return result;
    }

    std::chrono::duration<double> Length() const {
        return std::chrono::duration<double>(options.secondsPerRun);
    }

    // MeasureBeside has two threads in here at once, so this writes to no member and leaves the
    // adding up of errors to its callers. The lambda refers to this call's arguments and is good
    // only until GenerateLoad returns.
    Measurement Load(Traffic traffic, int connections, std::chrono::duration<double> length) {
        return GenerateLoad(server.Port(), connections, length,
                            [&](std::mt19937_64& random, int caller, int callers) {
                                return population.NextRequest(traffic, random, caller, callers);
                            });
    }

    void Print(Traffic traffic, const std::string& connections, const Measurement& result) {
        fmt::print("{:>9} {:<7} {:>11} {:>11.0f} {:>9.2f} {:>9.2f} {:>7}\n", population.Size(),
                   kNames.at(traffic), connections, result.perSecond, result.medianMs, result.p99Ms,
                   result.errors);
        // Shows each row as soon as it is measured, even when the output goes to a pipe or a file.
        std::fflush(stdout);
    }

    // A reference, so the caller's options must outlive the bench.
    const ServerBenchOptions& options;
    // Members are built in this order and destroyed in reverse: the service is given the database
    // before the population queries its accounts table, and the server is gone before the service
    // it was built on.
    online::Service service;
    Population population;
    online::HttpServer server;
    std::int64_t errors = 0;
};

}  // namespace

void RunServerBench(const ServerBenchOptions& options) {
    const ScratchFolder scratch;
    const bool given = !options.databaseUrl.empty();
    // The bench is a temporary that ends with this statement, so it is done with its database
    // before `scratch` removes the folder. With a given URL the folder simply stays empty.
    ServerBench(options, given ? options.databaseUrl : "sqlite://" + scratch.path + "/bench.db").Run();
}

}  // namespace tolvane::bench
