#include "engine/platform/Files.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/base/Strings.h"

namespace tolvane::engine {
namespace fs = std::filesystem;
namespace {

void Require(bool succeeded) {
    if (!succeeded) {
        throw std::system_error(errno, std::generic_category());
    }
}

void WriteNewFile(const fs::path& file, std::string_view text) {
    const OpenFile out(file, O_WRONLY | O_CREAT | O_EXCL);
    Require(out.descriptor >= 0);
    while (!text.empty()) {
        const ssize_t written = TEMP_FAILURE_RETRY(write(out.descriptor, text.data(), text.size()));
        Require(written > 0);
        text.remove_prefix(written);
    }
    Require(fsync(out.descriptor) == 0);
}

}  // namespace

OpenFile::OpenFile(const fs::path& file, int flags)
    : descriptor(open(file.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR)) {}

OpenFile::~OpenFile() {
    if (descriptor >= 0) {
        close(descriptor);
    }
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
    const OpenFile in(file, O_RDONLY);
    std::string text;
    std::array<char, 16384> block;
    while (true) {
        const ssize_t count = TEMP_FAILURE_RETRY(read(in.descriptor, block.data(), block.size()));
        if (count <= 0) {
            return count == 0 ? std::optional(std::move(text)) : std::nullopt;
        }
        text.append(block.data(), count);
    }
}

void ReplaceFile(const fs::path& file, std::string_view text) {
    const fs::path draft = file.string() + ".new";
    unlink(draft.c_str());
    try {
        WriteNewFile(draft, text);
        Require(rename(draft.c_str(), file.c_str()) == 0);
    } catch (const std::system_error&) {
        unlink(draft.c_str());
        throw;
    }
    // The new name is only safe from a power cut once its folder is.
    fsync(OpenFile(file.parent_path(), O_RDONLY | O_DIRECTORY).descriptor);
}

bool WriteFileOnce(const fs::path& file, std::string_view text) {
    static std::atomic<int> drafts = 0;
    const fs::path draft = Concat(file.string(), ".new-", getpid(), '-', ++drafts);
    unlink(draft.c_str());
    bool written = false;
    try {
        WriteNewFile(draft, text);
        written = link(draft.c_str(), file.c_str()) == 0;
        Require(written || errno == EEXIST);
    } catch (const std::system_error&) {
        unlink(draft.c_str());
        throw;
    }
    unlink(draft.c_str());
    fsync(OpenFile(file.parent_path(), O_RDONLY | O_DIRECTORY).descriptor);
    return written;
}

fs::path NameForDamaged(const fs::path& file) {
    std::error_code ignored;
    for (int number = 1;; ++number) {
        fs::path name = Concat(file.string(), ".damaged-", number);
        if (!fs::exists(name, ignored)) {
            return name;
        }
    }
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = fs::temp_directory_path() / "tolvane-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        throw std::system_error(errno, std::generic_category(), "cannot make a temporary folder");
    }
    path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

FolderLock::FolderLock(const fs::path& folder)
    : descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(descriptor);
        throw std::runtime_error(Concat("another game is already running on the profile ", folder.string()));
    }
}

FolderLock::~FolderLock() {
    if (descriptor >= 0) {
        close(descriptor);
    }
}

}  // namespace tolvane::engine
