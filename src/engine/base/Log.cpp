/*
 * Passes each line to one receiver, the redirection or standard error, under one mutex. The on/off
 * flag is atomic, so it is read without that lock.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace tolvane::engine {
namespace {

std::atomic<bool> logEnabled = false;
std::mutex writing;
std::function<void(std::string_view)> redirection;

spdlog::logger MakeLogger() {
    spdlog::logger logger("tolvane", std::make_shared<spdlog::sinks::stderr_sink_st>());
    logger.set_pattern("%n: %v");
    return logger;
}

}  // namespace

void Log::SetEnabled(bool enabled) {
    logEnabled = enabled;
}

bool Log::IsEnabled() {
    return logEnabled;
}

void Log::Redirect(std::function<void(std::string_view)> sink) {
    const std::scoped_lock lock(writing);
    redirection = std::move(sink);
}

void Log::Write(std::string_view line) {
    static spdlog::logger logger = MakeLogger();
    // The redirection runs with this lock held, so it must not log or call Redirect itself. The
    // stderr sink has no lock of its own.
    const std::scoped_lock lock(writing);
    if (redirection) {
        redirection(line);
    } else {
        logger.log(spdlog::level::err, line);
    }
}

}  // namespace tolvane::engine
