#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "online/client/ClientSettings.h"
#include "tests/online/rig/Machine.h"

namespace tolvane::online::rig {

/// A PostgreSQL of the test's own, on a socket in its folder.
class Postgres {
public:
    Postgres();
    ~Postgres() { Stop(); }

    void Start();
    void Stop();
    std::string Url() const;

private:
    Folder folder;
    std::optional<uid_t> user;
    std::optional<Process> process;
};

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

private:
    std::string databaseUrl;
    Socket reservation = Socket::Reserve();
    std::optional<Process> process;
};

enum class Backend { BuiltIn, ServerOnSqlite, TwoServersOnPostgres };

std::string NameOf(Backend backend);

/// One of the ways to run the service, empty and ready.
class Deployment {
public:
    explicit Deployment(Backend backend);

    /// With two servers, successive clients get different ones.
    ClientSettings NextClient(const std::string& device);
    /// Restarts the servers, if any, with these options.
    void Restart(const std::vector<std::string>& options = {});

    Folder folder;
    std::optional<Postgres> postgres;
    std::deque<Server> servers;

private:
    std::size_t clients = 0;
};

}  // namespace tolvane::online::rig
