#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/platform/ValueTable.h"

namespace tolvane::engine {

/// Integers and strings that are kept across runs, in prefs.json. A thread of its own writes every change
/// within a second, all or nothing, and then a second copy, which takes over if the file is ever found
/// unreadable, and gives back the values of one that is damaged in part. A damaged file is set aside before
/// anything is written. A write that fails is reported and tried again; what was stored before stays as it
/// was.
class Preferences {
public:
    /// With no folder nothing is read or written.
    explicit Preferences(const std::filesystem::path& folder = {});
    /// Waits for the last changes to be written.
    ~Preferences();

    bool Has(std::string_view key) const { return values.contains(key); }
    /// `fallback` when the key is missing or holds the other type.
    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    void Delete(std::string_view key);
    void DeleteAll();

    /// Starts writing now, and does not wait.
    void Save();
    /// Writes now and waits. Answers whether everything is on the disk.
    bool Flush();

    /// For a value that its reader cannot make sense of: copies it to a file of its own, from which a person
    /// can recover it, and says so on standard error.
    void SetAsideDamaged(std::string_view key) const;
    /// What the last good copy held when this run began.
    std::optional<std::string> LastGoodString(std::string_view key) const;

private:
    void Load();
    void Set(std::string_view key, ValueTable::mapped_type value);
    template <class Edit>
    void Change(Edit edit);

    void KeepWriting(const std::stop_token& stop);
    bool Write(const ValueTable& snapshot);
    void SetAsideDamagedFile();

    const std::filesystem::path file;
    const std::filesystem::path goodCopy;
    ValueTable lastGood;
    bool fileIsDamaged = false;  ///< It must be out of the way before anything is written.
    bool failing = false;        ///< A run of failed writes is reported once.

    /// Guards what follows. Only the main thread changes `values`, so it reads them without the lock.
    std::mutex mutex;
    std::condition_variable_any changed;
    ValueTable values;
    std::uint64_t revision = 0;
    std::uint64_t revisionOnDisk = 0;
    std::uint64_t savesAsked = 0;
    std::uint64_t savesTried = 0;
    std::jthread writer;
};

}  // namespace tolvane::engine
