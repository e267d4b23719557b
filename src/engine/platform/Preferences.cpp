/*
 * Keeps a table in memory and lets a writer thread bring it to the disk. Each change raises
 * `revision` under the mutex; the writer copies the table, writes it with the lock released, and
 * then sets `revisionOnDisk` to the revision it copied. Save and Flush hurry it through a second
 * pair of counters, `savesAsked` and `savesTried`. Loading is over before the thread starts, and
 * the destructor flushes before the thread is stopped and joined.
 */
#include "engine/platform/Preferences.h"

#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace tolvane::engine {
namespace fs = std::filesystem;
namespace {

using namespace std::chrono_literals;

/// A burst of changes becomes one write.
constexpr auto kGatherTime = 400ms;

// None both for a missing file and for one that is no JSON object; Load tells the two apart
// itself.
std::optional<ValueTable> ReadTable(const fs::path& file, int* unfit = nullptr) {
    const auto text = ReadWholeFile(file);
    return text ? ParseValueTable(*text, unfit) : std::nullopt;
}

}  // namespace

Preferences::Preferences(const fs::path& folder)
    : file(folder / "prefs.json"), goodCopy(folder / "prefs.good.json") {
    if (!folder.empty()) {
        Load();
        writer = std::jthread([this](const std::stop_token& stop) { KeepWriting(stop); });
    }
}

Preferences::~Preferences() {
    Flush();
}

void Preferences::Load() {
    const auto copy = ReadTable(goodCopy);
    lastGood = copy.value_or(ValueTable{});
    int unfit = 0;
    if (auto stored = ReadTable(file, &unfit)) {
        values = std::move(*stored);
        // `insert` leaves keys that are present alone: with volume 5 in the file, and volume 3 and
        // a name in the copy, the result is volume 5 and that name.
        if (unfit > 0) {
            // A key that the damage took, or whose value it spoilt, is taken from the last good copy.
            values.insert(lastGood.begin(), lastGood.end());
            fileIsDamaged = true;
            // Now ahead of `revisionOnDisk`, so the writer stores the mended table without waiting
            // for a change.
            ++revision;
            Log::Report(file.string(), ": ", unfit, " of its values cannot be kept; going on ",
                        copy ? "with those of its last good copy" : "without them");
        }
        return;
    }
    std::error_code ignored;
    fileIsDamaged = fs::exists(file, ignored);
    // With neither file nor copy this is a first run: nothing is reported, and nothing is written
    // until a value is set.
    if (fileIsDamaged || copy) {
        Log::Report(file.string(), fileIsDamaged ? " is unreadable; " : " is missing; ",
                    copy ? "going on with its last good copy" : "starting afresh");
        values = lastGood;
        ++revision;
    }
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    return FindValue<int>(values, key).value_or(fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    return FindValue<std::string>(values, key).value_or(std::string(fallback));
}

std::optional<std::string> Preferences::LastGoodString(std::string_view key) const {
    return FindValue<std::string>(lastGood, key);
}

template <class Edit>
void Preferences::Change(Edit edit) {
    const std::scoped_lock lock(mutex);
    edit();
    ++revision;
    changed.notify_all();
}

void Preferences::Set(std::string_view key, ValueTable::mapped_type value) {
    if (const auto entry = values.find(key); entry == values.end() || entry->second != value) {
        Change([&] { values.insert_or_assign(std::string(key), std::move(value)); });
    }
}

void Preferences::Delete(std::string_view key) {
    if (const auto entry = values.find(key); entry != values.end()) {
        Change([&] { values.erase(entry); });
    }
}

void Preferences::DeleteAll() {
    // Otherwise LastGoodString would still answer with deleted values. The writer never touches
    // `lastGood`, so this needs no lock.
    lastGood.clear();
    Change([&] { values.clear(); });
}

void Preferences::Save() {
    const std::scoped_lock lock(mutex);
    // With nothing to write, a counted request would stay open and cut short the gathering of the
    // next change.
    if (revision != revisionOnDisk) {
        ++savesAsked;
        changed.notify_all();
    }
}

bool Preferences::Flush() {
    if (!writer.joinable()) {
        return true;
    }
    Save();
    std::unique_lock lock(mutex);
    // The second condition ends the wait after a failed write. A write already under way does not
    // count as an answer: if it began at request 3 and this is request 4, `savesTried` becomes 3
    // and the wait goes on, unless that write stored the latest revision.
    changed.wait(lock, [this] { return revision == revisionOnDisk || savesTried == savesAsked; });
    return revision == revisionOnDisk;
}

void Preferences::SetAsideDamaged(std::string_view key) const {
    const std::string problem = Concat("the stored \"", key, "\" is damaged");
    if (!writer.joinable()) {
        Log::Report(problem);
        return;
    }
    const fs::path kept = NameForDamaged(file.parent_path() / key);
    try {
        ReplaceFile(kept, GetString(key, ToText(GetInt(key))));
        Log::Report(problem, "; its text is kept in ", kept.string());
    } catch (const std::system_error& error) {
        Log::Report(problem, ", and cannot be kept in ", kept.string(), ": ", error.what());
    }
}

void Preferences::KeepWriting(const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    while (changed.wait(lock, stop, [this] { return revision != revisionOnDisk; })) {
        // Changes at 0, 100 and 300 ms go out together at 400 ms, unless a save request or the
        // stop ends the wait sooner. After a failed write the revisions still differ, so the outer
        // wait returns at once and this one spaces the tries.
        changed.wait_for(lock, stop, kGatherTime, [this] { return savesAsked != savesTried; });
        if (stop.stop_requested()) {
            return;
        }
        const ValueTable snapshot = values;
        // Noted together with the copy: if revision 7 is being written when a change makes it 8,
        // the disk counts as 7 and the loop goes round again.
        const std::uint64_t snapshotRevision = revision;
        const std::uint64_t savesAnswered = savesAsked;
        lock.unlock();
        const bool written = Write(snapshot);
        lock.lock();
        savesTried = savesAnswered;
        revisionOnDisk = written ? snapshotRevision : revisionOnDisk;
        changed.notify_all();
    }
}

bool Preferences::Write(const ValueTable& snapshot) {
    try {
        SetAsideDamagedFile();
        const std::string text = ValueTableText(snapshot);
        // The good copy is replaced only once the main file holds the same text, so a stop at any
        // point leaves at least one whole table. If the second step fails, both are written again.
        ReplaceFile(file, text);
        ReplaceFile(goodCopy, text);
    } catch (const std::system_error& error) {
        if (!std::exchange(failing, true)) {
            Log::Report("cannot save to ", file.string(), ": ", error.code().message());
        }
        return false;
    }
    if (std::exchange(failing, false)) {
        Log::Report("saving to ", file.string(), " works again");
    }
    return true;
}

void Preferences::SetAsideDamagedFile() {
    if (fileIsDamaged && fs::exists(file)) {
        const fs::path kept = NameForDamaged(file);
        fs::rename(file, kept);
        Log::Report("the damaged file is kept as ", kept.string());
    }
    // Cleared last: when the rename throws, the flag stays set, and the next try moves the file
    // before writing over it.
    fileIsDamaged = false;
}

}  // namespace tolvane::engine
