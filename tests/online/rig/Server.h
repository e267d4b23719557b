#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/online/rig/Machine.h"

namespace tolvane::online::rig {

/// A real `tolvane-server`, which keeps its port through restarts.
class Server {
public:
    explicit Server(std::string databaseUrl) : databaseUrl(std::move(databaseUrl)) {}
    /// Fails the test unless a running server stops cleanly, as it does not after a sanitizer's report.
    ~Server() { Stop(); }

    void Launch(const std::vector<std::string>& options = {});
    void AwaitListening();
    void Start(const std::vector<std::string>& options = {});
    void Stop();
    void Kill() { process.reset(); }

    int Port() const { return reservation.Port(); }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(Port()); }
    std::string Log() const { return process->Output(); }
    pid_t ProcessId() const { return process->Id(); }

private:
    std::string databaseUrl;
    Socket reservation = Socket::Reserve();
    std::optional<Process> process;
};

}  // namespace tolvane::online::rig
