#include "online/service/sql/Sql.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

#include <fcntl.h>
#include <fmt/format.h>
#include <libpq-fe.h>
#include <soci/postgresql/soci-postgresql.h>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <unistd.h>

namespace tolvane::online {
namespace {

constexpr std::string_view kSqliteScheme = "sqlite://";

/// The first line only: the lines after it, like the library's full text, quote the values involved.
SqlError WithoutValues(const soci::soci_error& error) {
    const std::string message = error.get_error_message();
    return SqlError(message.substr(0, message.find('\n')));
}

/// The library's complaint about a malformed URL would quote it, password and all.
bool IsPostgresUrl(const std::string& url) {
    if (!url.starts_with("postgresql://") && !url.starts_with("postgres://")) {
        return false;
    }
    PQconninfoOption* options = PQconninfoParse(url.c_str(), nullptr);
    const bool parsed = options != nullptr;
    PQconninfoFree(options);
    return parsed;
}

}  // namespace

Dialect DialectOf(std::string_view url) {
    if (url.starts_with(kSqliteScheme) && url.size() > kSqliteScheme.size()) {
        return Dialect::Sqlite;
    }
    if (IsPostgresUrl(std::string(url))) {
        return Dialect::Postgres;
    }
    throw std::invalid_argument("the database must be sqlite://FILE or postgresql://...");
}

/// A statement with the cells it is bound to, which therefore never move.
struct Sql::Prepared {
    Prepared(soci::session& session, SqlText text, std::span<const Cell> in, std::span<const Cell> out)
        : parameters(in.begin(), in.end()), columns(out.begin(), out.end()), statement(session) {
        for (Cell& cell : parameters) {
            std::visit([this](auto& value) { statement.exchange(soci::use(value)); }, cell);
        }
        for (Cell& cell : columns) {
            std::visit([this](auto& value) { statement.exchange(soci::into(value)); }, cell);
        }
        statement.alloc();
        statement.prepare(text.text);
        statement.define_and_bind();
    }

    std::vector<Cell> parameters;
    std::vector<Cell> columns;
    soci::statement statement;
};

Sql::Sql(const std::string& url) : dialect(DialectOf(url)) {
    try {
        if (dialect == Dialect::Sqlite) {
            OpenSqlite(url.substr(kSqliteScheme.size()));
        } else {
            OpenPostgres(url);
        }
    } catch (const soci::soci_error& error) {
        throw WithoutValues(error);
    }
}

Sql::~Sql() = default;

void Sql::OpenSqlite(const std::string& file) {
    if (file.find('"') != std::string::npos) {
        throw SqlError("the path of the database cannot hold a double quote");
    }
    // Counting its memory would put every allocation of every connection behind one lock.
    [[maybe_unused]] static const int configured = sqlite_api::sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    // An absolute path is never taken for one of SQLite's special names.
    const std::string path = std::filesystem::absolute(file).string();
    {
        // SQLite would make a new database readable by all, and its journal files copy the database's
        // permissions, so it is made here for its owner alone. Only a file that was not there is opened:
        // closing any descriptor of a file drops every lock the process holds on it, and so no connection of
        // this process may open it meanwhile.
        static std::mutex opening;
        const std::scoped_lock lock(opening);
        const int made = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (made >= 0) {
            ::close(made);
        }
        session = std::make_unique<soci::session>(soci::sqlite3, "timeout=5 db=\"" + path + "\"");
    }
    Scalar<std::string>("PRAGMA journal_mode = WAL");
    Execute("PRAGMA synchronous = FULL");  // What was acknowledged survives a power cut too.
}

void Sql::OpenPostgres(const std::string& url) {
    const bool hasTimeout = url.find("connect_timeout=") != std::string::npos;
    const char* separator = url.find('?') == std::string::npos ? "?" : "&";
    session = std::make_unique<soci::session>(soci::postgresql,
                                              hasTimeout ? url : url + separator + "connect_timeout=5");
    Execute("SET client_min_messages = warning");
    Execute("SET statement_timeout = '5s'");
}

void Sql::Define(SqlText definition) {
    const bool sqlite = dialect == Dialect::Sqlite;
    try {
        *session << fmt::format(
            fmt::runtime(definition.text),
            fmt::arg("serial", sqlite ? "INTEGER" : "BIGINT GENERATED ALWAYS AS IDENTITY"),
            fmt::arg("clustered", sqlite ? "WITHOUT ROWID" : ""));
    } catch (const soci::soci_error& error) {
        throw WithoutValues(error);
    }
}

// UBSan itself crashes when it walks the type information of this class of the library.
__attribute__((no_sanitize("vptr"))) void Sql::SyncSqliteFile() {
    // Through SQLite's own descriptor, because closing a second one would drop the process's locks on the
    // file.
    sqlite_api::sqlite3_file* file = nullptr;
    sqlite_api::sqlite3_file_control(
        static_cast<soci::sqlite3_session_backend*>(session->get_backend())->conn_, "main",
        SQLITE_FCNTL_FILE_POINTER, &file);
    if (!file || file->pMethods->xSync(file, SQLITE_SYNC_NORMAL) != SQLITE_OK) {
        throw SqlError("the database cannot be synced");
    }
}

void Sql::Run(SqlText statement, std::span<Cell> parameters, std::span<const Cell> columnTypes,
              const std::function<void(std::span<Cell>)>& onRow) {
    try {
        auto& kept = prepared[statement.text];
        if (!kept) {
            kept = std::make_unique<Prepared>(*session, statement, parameters, columnTypes);
        }
        std::ranges::move(parameters, kept->parameters.begin());
        // Every row is fetched, because SQLite holds its lock for a statement left half read.
        for (bool more = kept->statement.execute(true); more && !columnTypes.empty();
             more = kept->statement.fetch()) {
            onRow(kept->columns);
        }
    } catch (const soci::soci_error& error) {
        throw WithoutValues(error);
    }
}

}  // namespace tolvane::online
