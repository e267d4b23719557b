/*
 * Sets up the storage and servers that one test talks to, and hands out client settings that point
 * at them. PostgreSQL is started before the servers that share its URL, SQLite is a file in the
 * deployment's folder, and the built-in backend has no servers, so its clients get an empty
 * address. Members are destroyed in reverse, which stops the servers before their database.
 */
#include "tests/online/rig/Deployment.h"

#include <csignal>

#include <pwd.h>
#include <unistd.h>

namespace tolvane::online::rig {

Postgres::Postgres() {
    if (geteuid() == 0) {  // PostgreSQL will not run as root.
        const passwd* nobody = getpwnam("nobody");
        // initdb runs as nobody and must create `data` in here, but a new Folder belongs to root
        // alone.
        if (!nobody || chown(folder.path.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            throw std::runtime_error("cannot hand PostgreSQL's folder to the user nobody");
        }
        user = nobody->pw_uid;
    }
    Process initdb(
        {std::filesystem::path(TOLVANE_POSTGRES).replace_filename("initdb"), "-D", folder.path / "data", "-A",
         "trust", "-U", "tolvane", "-E", "UTF8", "--no-locale", "--no-sync"},
        user);
    if (initdb.Wait() != 0) {
        throw std::runtime_error("initdb failed; is PostgreSQL installed? " + initdb.Output());
    }
    Start();
}

void Postgres::Start() {
    // The empty `listen_addresses` leaves just the Unix socket, so no TCP port can clash.
    process.emplace(
        std::vector<std::string>{TOLVANE_POSTGRES, "-D", folder.path / "data", "-k", folder.path, "-c",
                                 "listen_addresses=", "-c", "fsync=off", "-c", "shared_buffers=8MB"},
        user);
    process->WaitForOutput("ready to accept connections");
}

void Postgres::Stop() {
    if (process) {
        // SIGINT disconnects clients at once, where SIGTERM would wait for them to leave.
        process->Signal(SIGINT);
        process->Wait();
        process.reset();
    }
}

std::string Postgres::Url() const {
    return "postgresql://tolvane@/postgres?host=" + folder.path.string();
}

std::string NameOf(Backend backend) {
    // The names must keep the order of the enumerators.
    return std::array{"BuiltIn", "ServerOnSqlite", "TwoServersOnPostgres"}[static_cast<int>(backend)];
}

Deployment::Deployment(Backend backend) {
    if (backend == Backend::ServerOnSqlite) {
        servers.emplace_back("sqlite://" + (folder.path / "online.db").string());
    } else if (backend == Backend::TwoServersOnPostgres) {
        postgres.emplace();
        servers.emplace_back(postgres->Url());
        servers.emplace_back(postgres->Url());
    }
    Restart();
}

ClientSettings Deployment::NextClient(const std::string& device) {
    // Two servers are dealt out as 0, 1, 0; the check for none also avoids a modulo by zero.
    return {.address = servers.empty() ? "" : servers[clients++ % servers.size()].Address(),
            .deviceKey = DeriveDeviceKey(device),
            .databaseFile = folder.path / "a profile" / "online.db",
            .documentsFolder = TOLVANE_CONTENT "/documents"};
}

// All at once, so that they race to create the schema.
void Deployment::Restart(const std::vector<std::string>& options) {
    for (Server& server : servers) {
        server.Launch(options);
    }
    for (Server& server : servers) {
        server.AwaitListening();
    }
}

}  // namespace tolvane::online::rig
