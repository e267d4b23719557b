#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane::engine {

/// A file opened with open(2), and closed with this object; a new one only the user can read. `descriptor` is
/// negative where it could not be opened, with errno saying why.
class OpenFile {
public:
    OpenFile(const std::filesystem::path& file, int flags);
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    const int descriptor;
};

/// None when the file is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

/// Writes a file that only the user can read, all or nothing: whenever the process or the machine stops, the
/// file holds either what it held before or all of `text`. Throws std::system_error.
void ReplaceFile(const std::filesystem::path& file, std::string_view text);

/// Writes a new file that only the user can read, whole, unless there is one already: then it answers false
/// and leaves that as it is. Others never see the file half written. Throws std::system_error.
bool WriteFileOnce(const std::filesystem::path& file, std::string_view text);

/// The first of `file`.damaged-1, `file`.damaged-2 and so on that is not taken.
std::filesystem::path NameForDamaged(const std::filesystem::path& file);

/// A new empty folder that is removed, with all it holds, when this object goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

/// Keeps other processes, and other locks in this one, out of a folder. The system lifts the lock however the
/// process ends, so it never goes stale.
class FolderLock {
public:
    /// Throws std::runtime_error when the folder is taken. One that cannot be locked at all is left open.
    explicit FolderLock(const std::filesystem::path& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    int descriptor;
};

}  // namespace tolvane::engine
