/*
 * Settles which folders the game reads from and writes to. An answer starts from an explicit
 * choice or an environment variable and falls back on a default place. Content has to be there
 * already, whereas the profile and device folders are merely composed as paths, neither checked
 * nor created here.
 */
#include "apps/session/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include "engine/base/Strings.h"

namespace tolvane {
namespace fs = std::filesystem;
namespace {

bool HoldsContent(const fs::path& folder) {
    std::error_code error;
    // Passing an error code makes an unreadable candidate count as one without content, so the
    // search moves on instead of throwing.
    return fs::is_regular_file(folder / "scenes.yaml", error);
}

/// Empty unless the variable holds an absolute path.
fs::path FolderIn(const char* variable) {
    const char* value = std::getenv(variable);
    // A relative value would make the folder depend on the working directory, so it counts as
    // unset.
    return value && *value == '/' ? value : "";
}

fs::path Home() {
    if (fs::path home = FolderIn("HOME"); !home.empty()) {
        return home;
    }
    if (const passwd* user = getpwuid(getuid())) {
        return user->pw_dir;
    }
    throw std::runtime_error("there is no home folder to keep the game in; name a folder with --profile");
}

}  // namespace

fs::path FindContent(const fs::path& chosen) {
    const fs::path programs = fs::canonical("/proc/self/exe").parent_path();
    const std::vector<fs::path> usual{programs / TOLVANE_INSTALLED_CONTENT, programs / "content",
                                      programs / TOLVANE_SOURCE_CONTENT};
    // A chosen folder is the sole candidate: if it lacks scenes.yaml the search fails rather than
    // falling back on the usual places.
    const std::vector<fs::path> places = chosen.empty() ? usual : std::vector{chosen};
    if (const auto found = std::ranges::find_if(places, HoldsContent); found != places.end()) {
        return fs::canonical(*found);
    }
    throw std::runtime_error(engine::Concat("the game's content is not in ",
                                            places.front().lexically_normal().string(),
                                            "; name its folder with --content"));
}

fs::path DefaultProfile() {
    const fs::path data = FolderIn("XDG_DATA_HOME");
    return (data.empty() ? Home() / ".local" / "share" : data) / "tolvane";
}

fs::path DeviceFolder() {
    fs::path settings = FolderIn("XDG_CONFIG_HOME");
    if (settings.empty()) {
        // Having no home is tolerated here, unlike in DefaultProfile, which lets the exception
        // through.
        try {
            settings = Home() / ".config";
        } catch (const std::runtime_error&) {
            return {};
        }
    }
    return settings / "tolvane";
}

}  // namespace tolvane
