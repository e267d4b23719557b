/*
 * Creates a uniquely named folder on construction and deletes it on destruction, also when an
 * exception unwinds the owner.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace tolvane::bench {

/// A temporary folder, removed with all it holds.
class ScratchFolder {
public:
    ScratchFolder() : path(std::filesystem::temp_directory_path() / "tolvane-bench-XXXXXX") {
        // mkdtemp replaces the six X's within `path` itself, which afterwards holds the real name.
        if (!mkdtemp(path.data())) {
            throw std::runtime_error("cannot make a temporary folder");
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        // With an error code remove_all reports failure without throwing, as a destructor must.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    std::string path;
};

}  // namespace tolvane::bench
