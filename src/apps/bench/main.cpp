/*
 * Declares one subcommand for each benchmark, lets CLI11 parse the arguments, and turns whatever
 * goes wrong into a message and an exit status. The chosen benchmark runs from its callback,
 * inside the parse call, so its exceptions reach the same handlers as those for bad arguments.
 */
#include <iostream>

#include <CLI/CLI.hpp>

#include "apps/bench/battle/BattleBench.h"
#include "apps/bench/server/Floods.h"
#include "apps/bench/server/ServerBench.h"
#include "engine/base/Heap.h"
#include "online/service/sql/Sql.h"

namespace {

using namespace tolvane;

constexpr int kExitBadArgument = 2;

// Each benchmark is a folder beside this file, and a function here that declares its command.

void AddBattleCommand(CLI::App& app) {
    // Shared with the callback, which runs after this function has returned; a local would be gone
    // by then.
    const auto options = std::make_shared<bench::BattleBenchOptions>();
    CLI::App* command = app.add_subcommand("battle", "Measures the game in a heavy fight, and its loading");
    command->add_option("--seconds", options->seconds, "How much of the fight each run measures")
        ->check(CLI::Range(0.1f, 600.0f))
        ->capture_default_str();
    command->add_option("--only", options->only, "Leave out the other parts, as for a profiler")
        ->check(CLI::IsMember({"simulation", "drawing", "loading"}));
    command->add_option("--shots", options->shots, "Save the last picture at each graphics level here")
        ->type_name("DIR");
    command->callback([options] { bench::RunBattleBench(*options); });
}

void AddServerCommand(CLI::App& app) {
    const auto options = std::make_shared<bench::ServerBenchOptions>();
    CLI::App* command = app.add_subcommand("server", "Measures the online service over loopback");
    command->add_option("--accounts", options->accounts, "How many players the database holds")
        ->check(CLI::Range(100, 100'000'000))
        ->capture_default_str();
    // DialectOf is run on the value during parsing, before the benchmark starts.
    command->add_option("--db", options->databaseUrl, "An empty database, left filled; else a temporary one")
        ->type_name("URL")
        ->each(online::DialectOf);
    command->add_option("--seconds", options->secondsPerRun, "The length of each run")
        ->check(CLI::Range(0.01, 60.0))
        ->capture_default_str();
    command->add_flag("--floods", options->floods,
                      "Instead, flood a server as one hostile client would, and tell what came of it");
    command->callback([options] {
        if (options->floods) {
            // The floods take just the run length from this command, so the default in
            // FloodOptions does not apply here; --accounts and --db have no effect on them.
            bench::RunFloods({.seconds = options->secondsPerRun});
        } else {
            bench::RunServerBench(*options);
        }
    });
}

int Fail(const std::exception& error, int status) {
    std::cerr << "tolvane-bench: " << error.what() << '\n';
    return status;
}

}  // namespace

int main(int argc, char** argv) try {
    // Comes first, before the benchmarks start their threads.
    tolvane::engine::Heap::ShareAmongThreads();
    CLI::App app("Measures Tolvane. Prints a table and, last, one JSON object.", "tolvane-bench");
    // Exactly one benchmark for each call of the program.
    app.require_subcommand(1);
    AddBattleCommand(app);
    AddServerCommand(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& request) {
        // A request for help arrives as an exception too. It is caught in here because app is out
        // of reach of the outer handlers, and because Success is a ParseError, which would end
        // with status 2.
        return app.exit(request);
    }
    return EXIT_SUCCESS;
} catch (const CLI::ParseError& error) {
    // ParseError is itself a std::exception, so this handler has to stand before the general one
    // to give status 2.
    return Fail(error, kExitBadArgument);
} catch (const std::invalid_argument& error) {
    return Fail(error, kExitBadArgument);
} catch (const std::exception& error) {
    return Fail(error, EXIT_FAILURE);
}
