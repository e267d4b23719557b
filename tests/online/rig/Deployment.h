#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "online/client/ClientSettings.h"
#include "tests/online/rig/Machine.h"
#include "tests/online/rig/Server.h"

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
