/*
 * Runs the online service behind an HTTP server until the process is told to stop. The command
 * line is read and validated first, so that a mistake in it ends with status 2 before the service
 * starts; later failures end with the general failure status. The options then become the settings
 * of the service.
 */
#include <csignal>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include "online/http/HttpServer.h"
#include "online/service/Service.h"

namespace {

using namespace tolvane::online;

constexpr int kExitBadArgument = 2;
// About 95 years either way.
constexpr std::int64_t kMaxClockOffsetSeconds = 3'000'000'000;

struct Options {
    ListenSettings listen;
    std::string databaseUrl;
    std::string application;
    std::filesystem::path content = TOLVANE_CONTENT;
    bool practiceBases = false;
    std::int64_t clockOffsetSeconds = 0;
};

void Declare(CLI::App& app, Options& options) {
    app.add_option("--listen", options.listen.address, "Where to listen; loopback only, unless with TLS")
        ->type_name("HOST:PORT")
        ->required();
    app.add_option("--db", options.databaseUrl, "sqlite://FILE or postgresql://...")
        ->type_name("URL")
        ->required();
    auto* certificate =
        app.add_option("--tls-cert", options.listen.certificateChain, "Certificate chain, PEM");
    auto* key = app.add_option("--tls-key", options.listen.privateKey, "Private key, PEM");
    // Each needs the other, so a certificate without a key is refused, and so is a key without a
    // certificate.
    certificate->check(CLI::ExistingFile)->needs(key);
    key->check(CLI::ExistingFile)->needs(certificate);
    app.add_flag("--practice-bases", options.practiceBases, "Add the practice opponents, once per database");
    // TOLVANE_APP is read when the option is not given, so the key need not stand on the command
    // line.
    app.add_option("--app", options.application, "Admit only clients with these application credentials")
        ->type_name("ID:KEY")
        ->envname("TOLVANE_APP");
    app.add_option("--content", options.content, "The folder that holds documents/ and practice/")
        ->check(CLI::ExistingDirectory);
    app.add_option("--max-connections", options.listen.maxConnections, "Beyond this, idle ones are closed")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--clock-offset", options.clockOffsetSeconds, "Seconds to add to the clock, for tests")
        ->check(CLI::Range(-kMaxClockOffsetSeconds, kMaxClockOffsetSeconds).description(""));
}

ServiceSettings ServiceSettingsOf(const Options& options) {
    // The log line is passed as an argument and not as the format, so braces in it are printed as
    // they are.
    ServiceSettings settings{.databaseUrl = options.databaseUrl,
                             .application = options.application,
                             .documentsFolder = options.content / "documents",
                             .log = [](const std::string& line) { spdlog::error("{}", line); }};
    if (options.practiceBases) {
        settings.practiceBases = options.content / "practice/bases.yaml";
    }
    // Applied before the service is built, so the offset is there from the service's first look at
    // the clock.
    settings.clock->Advance(std::chrono::seconds(options.clockOffsetSeconds));
    return settings;
}

void ServeUntilSignalled(const Options& options) {
    // Blocked before any thread starts, the service's own included, so that all inherit the mask and only the
    // wait below sees them. A thread that took one would end the process on the spot.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // The server is given the service, so it is declared second and destroyed first once the wait
    // returns.
    Service service(ServiceSettingsOf(options));
    const HttpServer server(service, options.listen);
    spdlog::info("Listening on {}", server.Url());
    int received = 0;
    sigwait(&stopSignals, &received);
    spdlog::info("Stopping");
}

int Fail(const std::exception& error, int status) {
    std::cerr << "tolvane-server: " << error.what() << '\n';
    return status;
}

}  // namespace

int main(int argc, char** argv) try {
    CLI::App app("Serves Tolvane's accounts, records and leaderboard.", "tolvane-server");
    Options options;
    Declare(app, options);
    try {
        app.parse(argc, argv);
        // This call and the next are made for what they throw: bad listen settings or a bad
        // database URL then count as bad arguments. The dialect itself is not needed here.
        Validate(options.listen);
        DialectOf(options.databaseUrl);
    } catch (const CLI::Success& request) {
        // A request for help arrives as an exception that is also a std::exception, so it has to
        // be caught before the general case.
        return app.exit(request);
    } catch (const std::exception& error) {
        return Fail(error, kExitBadArgument);
    }
    ServeUntilSignalled(options);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    return Fail(error, EXIT_FAILURE);
}
