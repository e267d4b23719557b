/*
 * Runs the server as a child process on a port that stays reserved between launches, so a test can
 * stop and relaunch it at one address.
 */
#include "tests/online/rig/Server.h"

#include <csignal>

#include <gtest/gtest.h>

namespace tolvane::online::rig {

void Server::Launch(const std::vector<std::string>& options) {
    std::vector<std::string> command{TOLVANE_SERVER, "--listen", "127.0.0.1:" + std::to_string(Port()),
                                     "--db", databaseUrl};
    command.insert(command.end(), options.begin(), options.end());
    Stop();
    process.emplace(command);
}

void Server::AwaitListening() {
    process->WaitForOutput("Listening on");
}

void Server::Start(const std::vector<std::string>& options) {
    Launch(options);
    AwaitListening();
}

void Server::Stop() {
    if (process) {
        process->Signal(SIGTERM);
        // Death by a signal gives a negative status and fails too. Log() needs the process, so
        // reset comes last.
        EXPECT_EQ(process->Wait(), 0) << Log();
        process.reset();
    }
}

}  // namespace tolvane::online::rig
