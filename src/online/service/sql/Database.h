#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "online/service/sql/Checkpointer.h"
#include "online/service/sql/Sql.h"

namespace tolvane::online {

/// Lends connections to any number of threads, and makes their writes atomic and durable.
class Database {
public:
    /// Thrown, before any work, by a read or write that would have had to wait for a connection on a thread
    /// that may not wait.
    class Busy : public std::runtime_error {
    public:
        Busy() : std::runtime_error("every connection to the database is in use") {}
    };

    /// While one lives, the thread that made it never waits for a connection: it gets `Busy` instead.
    class NoWaiting {
    public:
        NoWaiting();
        NoWaiting(const NoWaiting&) = delete;
        ~NoWaiting();

    private:
        bool before;
    };

    explicit Database(std::string url);

    /// In this process, so that its work is the processor's and not a wait for the network.
    bool IsInProcess() const { return dialect == Dialect::Sqlite; }

    /// Returns what `work(Sql&)` returns.
    auto Read(auto work) { return WithResult(&Database::RunRead, work); }
    /// Returns what `work(Sql&)` returns once its changes are on disk. If it throws, nothing has changed.
    auto Write(auto work) { return WithResult(&Database::RunWrite, work); }

private:
    using Work = std::function<void(Sql&)>;

    /// A write waiting for SQLite's one writer.
    struct QueuedWrite {
        enum class Call { Finished, Lead };

        const Work& work;
        std::exception_ptr failure;
        std::promise<Call> call;

        /// The woken thread may destroy this at once, so the promise leaves it first.
        void Wake(Call reason) { std::promise<Call>(std::move(call)).set_value(reason); }
    };

    auto WithResult(void (Database::*run)(const Work&), auto& work) {
        using Result = std::invoke_result_t<decltype(work), Sql&>;
        if constexpr (std::is_void_v<Result>) {
            (this->*run)(std::ref(work));
        } else {
            std::optional<Result> result;
            (this->*run)([&](Sql& sql) { result = work(sql); });
            return std::move(*result);
        }
    }

    void RunRead(const Work& work);
    void RunWrite(const Work& work);
    void WriteInGroup(const Work& work);
    void Lead();
    void Commit(const std::vector<QueuedWrite*>& group);

    void WithConnection(const Work& work);
    std::unique_ptr<Sql> Borrow();
    void GiveBack(std::unique_ptr<Sql> connection);

    const std::string url;
    const Dialect dialect;

    std::mutex poolMutex;
    std::condition_variable returned;
    std::vector<std::unique_ptr<Sql>> idle;
    int lent = 0;

    std::mutex queueMutex;
    std::vector<QueuedWrite*> queue;
    bool committing = false;

    std::mutex writerMutex;
    std::unique_ptr<Sql> writer;  ///< SQLite's, apart from the pool: its page cache outlives its own commits.
    std::optional<Checkpointer> checkpointer;
};

}  // namespace tolvane::online
