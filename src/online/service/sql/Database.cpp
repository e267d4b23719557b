#include "online/service/sql/Database.h"

#include <utility>

namespace tolvane::online {
namespace {

/// Leaves room for five servers within PostgreSQL's default of 100.
constexpr int kMaxConnections = 16;

thread_local bool mayWait = true;

void InTransaction(Sql& sql, const std::function<void(Sql&)>& work) {
    sql.Execute("BEGIN");
    try {
        work(sql);
    } catch (const SqlError&) {
        throw;  // Such a connection is closed, which rolls it back.
    } catch (...) {
        sql.Execute("ROLLBACK");
        throw;
    }
    sql.Execute("COMMIT");
}

/// Undoes and returns a failure of the work itself; a failure of the database ends the whole transaction.
std::exception_ptr InSavepoint(Sql& sql, const std::function<void(Sql&)>& work) {
    std::exception_ptr failure;
    sql.Execute("SAVEPOINT work");
    try {
        work(sql);
    } catch (const SqlError&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
        sql.Execute("ROLLBACK TO work");
    }
    sql.Execute("RELEASE work");
    return failure;
}

}  // namespace

Database::NoWaiting::NoWaiting() : before(std::exchange(mayWait, false)) {}

Database::NoWaiting::~NoWaiting() {
    mayWait = before;
}

Database::Database(std::string url) : url(std::move(url)), dialect(DialectOf(this->url)) {
    if (dialect == Dialect::Sqlite) {
        checkpointer.emplace(this->url, writerMutex);
    }
}

void Database::RunRead(const Work& work) {
    if (dialect == Dialect::Sqlite) {
        // One lock for all its statements. On PostgreSQL a transaction would only add round trips.
        WithConnection([&](Sql& sql) { InTransaction(sql, work); });
    } else {
        WithConnection(work);
    }
}

void Database::RunWrite(const Work& work) {
    if (dialect == Dialect::Sqlite) {
        WriteInGroup(work);
    } else {
        WithConnection([&](Sql& sql) { InTransaction(sql, work); });
    }
}

// Waiting for the disk is most of a write's cost, so the writes that arrive during one commit share the next:
// the first of them runs them all while the others sleep.
void Database::WriteInGroup(const Work& work) {
    QueuedWrite mine{work};
    auto call = mine.call.get_future();
    std::unique_lock lock(queueMutex);
    queue.push_back(&mine);
    const bool first = !std::exchange(committing, true);
    lock.unlock();

    if (first || call.get() == QueuedWrite::Call::Lead) {
        Lead();
    }
    if (mine.failure) {
        std::rethrow_exception(mine.failure);
    }
}

/// Called by the write at the head of the queue.
void Database::Lead() {
    std::unique_lock lock(queueMutex);
    const auto group = std::exchange(queue, {});
    lock.unlock();

    Commit(group);

    lock.lock();
    QueuedWrite* next = queue.empty() ? nullptr : queue.front();
    committing = next != nullptr;
    lock.unlock();
    // The next leader first: its commit then runs while this group is being woken.
    if (next) {
        next->Wake(QueuedWrite::Call::Lead);
    }
    for (QueuedWrite* follower : std::span(group).subspan(1)) {
        follower->Wake(QueuedWrite::Call::Finished);
    }
}

void Database::Commit(const std::vector<QueuedWrite*>& group) {
    const std::scoped_lock lock(writerMutex);
    try {
        if (!writer) {
            writer = std::make_unique<Sql>(url);
            writer->Execute("PRAGMA cache_size = -65536");  // KiB.
            writer->Execute("PRAGMA temp_store = MEMORY");
            writer->Scalar<std::int64_t>("PRAGMA wal_autocheckpoint = 0");
        }
        writer->Execute("BEGIN IMMEDIATE");
        for (QueuedWrite* write : group) {
            write->failure = InSavepoint(*writer, write->work);
        }
        writer->Execute("COMMIT");
        checkpointer->CountWrites(group.size());
    } catch (...) {
        writer.reset();
        for (QueuedWrite* write : group) {
            write->failure = std::current_exception();
        }
    }
}

void Database::WithConnection(const Work& work) {
    auto connection = Borrow();
    try {
        if (!connection) {
            connection = std::make_unique<Sql>(url);
        }
        work(*connection);
    } catch (const SqlError&) {
        GiveBack(nullptr);
        throw;
    } catch (...) {
        GiveBack(std::move(connection));
        throw;
    }
    GiveBack(std::move(connection));
}

/// None is leave to open a new one.
std::unique_ptr<Sql> Database::Borrow() {
    std::unique_lock lock(poolMutex);
    if (!mayWait && lent >= kMaxConnections) {
        throw Busy();
    }
    returned.wait(lock, [this] { return lent < kMaxConnections; });
    ++lent;
    if (idle.empty()) {
        return nullptr;
    }
    auto connection = std::move(idle.back());
    idle.pop_back();
    return connection;
}

/// None stands for a connection that failed. The database may have restarted, so the idle ones go with it.
void Database::GiveBack(std::unique_ptr<Sql> connection) {
    std::vector<std::unique_ptr<Sql>> suspect;
    const std::scoped_lock lock(poolMutex);
    if (connection) {
        idle.push_back(std::move(connection));
    } else {
        suspect.swap(idle);
    }
    --lent;
    returned.notify_one();
}

}  // namespace tolvane::online
