#include "online/service/sql/Checkpointer.h"

namespace tolvane::online {
namespace {

using std::int64_t;

constexpr std::size_t kWritesPerCheckpoint = 100;
constexpr int64_t kLongestLogPages = 12'000;  // About 50 MB.

}  // namespace

Checkpointer::Checkpointer(std::string url, std::mutex& committing)
    : url(std::move(url)),
      committing(committing),
      thread([this](const std::stop_token& stop) { Work(stop); }) {}

void Checkpointer::CountWrites(std::size_t writes) {
    const std::scoped_lock lock(mutex);
    uncopiedWrites += writes;
    if (uncopiedWrites >= kWritesPerCheckpoint) {
        due.notify_one();
    }
}

void Checkpointer::Work(const std::stop_token& stop) {
    std::optional<Sql> sql;
    std::unique_lock lock(mutex);
    while (due.wait(lock, stop, [this] { return uncopiedWrites >= kWritesPerCheckpoint; })) {
        uncopiedWrites = 0;
        lock.unlock();
        try {
            Checkpoint(sql ? *sql : sql.emplace(url));
        } catch (const SqlError&) {
            sql.reset();  // Nothing is lost: the log keeps it all until a later attempt succeeds.
        }
        lock.lock();
    }
}

void Checkpointer::Checkpoint(Sql& sql) {
    const auto [busy, logPages, copiedPages] =
        sql.Row<int64_t, int64_t, int64_t>("PRAGMA wal_checkpoint(PASSIVE)").value();
    // SQLite syncs only once it has caught up with the writer, and would leave the whole backlog to the
    // restart.
    sql.SyncSqliteFile();
    if (logPages > kLongestLogPages) {
        const std::scoped_lock pause(committing);
        sql.Row<int64_t, int64_t, int64_t>("PRAGMA wal_checkpoint(RESTART)");
    }
}

}  // namespace tolvane::online
