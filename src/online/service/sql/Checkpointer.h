#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "online/service/sql/Sql.h"

namespace tolvane::online {

/// Copies SQLite's write-ahead log into the database on a thread of its own. Left to itself SQLite does that
/// within a commit, and those scattered writes would halt every other write for 20 ms, many times a second.
class Checkpointer {
public:
    /// `committing` is held through each commit; the checkpointer takes it briefly to start the log afresh.
    Checkpointer(std::string url, std::mutex& committing);

    void CountWrites(std::size_t writes);

private:
    void Work(const std::stop_token& stop);
    void Checkpoint(Sql& sql);

    const std::string url;
    std::mutex& committing;

    std::mutex mutex;
    std::condition_variable_any due;
    std::size_t uncopiedWrites = 0;
    std::jthread thread;
};

}  // namespace tolvane::online
