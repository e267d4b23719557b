/*
 * Serves content files as raw text or as parsed trees held in the runtime's Content object, with
 * files added in memory taking precedence over those on disk. A tree comes from those already
 * parsed, else from those offered by a parse ahead, else from parsing the text on the spot.
 * Fetching a file also notes its path as read, and Check uses those notes to list the YAML files
 * that nothing asked for.
 */
#include "engine/scene/Content.h"

#include <fstream>
#include <sstream>

#include "engine/base/Strings.h"

namespace tolvane::engine {
namespace {

namespace fs = std::filesystem;

// Built on the first call, because ContentCheck objects in other source files may register before
// this file's own statics would be ready.
std::vector<void (*)()>& Checks() {
    static std::vector<void (*)()> checks;
    return checks;
}

void Collect(List<std::string>& errors, const std::function<void()>& check) {
    try {
        check();
    } catch (const ContentError& error) {
        for (const std::string_view line : Split(error.what(), '\n')) {
            // Checks that load the same broken file can fail with the same lines, so each line is
            // kept once.
            if (!errors.Contains(line)) {
                errors.emplace_back(line);
            }
        }
    }
}

}  // namespace

const Node& Content::File(std::string_view path) {
    Content& content = Runtime::Use<Content>();
    if (const auto found = content.parsed.find(path); found != content.parsed.end()) {
        return found->second;
    }
    if (const auto ahead = content.offered.find(path); ahead != content.offered.end()) {
        // Text is bypassed here, so the path has to be noted as read, or Check would report the
        // file. Extracting moves the map node across without copying the tree.
        content.read.emplace(path);
        return content.parsed.insert(content.offered.extract(ahead)).position->second;
    }
    return content.parsed.emplace(path, ParseYaml(Text(path), path)).first->second;
}

std::string Content::Text(std::string_view path) {
    Content& content = Runtime::Use<Content>();
    content.read.emplace(path);
    if (const auto found = content.added.find(path); found != content.added.end()) {
        return found->second;
    }
    const std::ifstream file(Folder() / path, std::ios::binary);
    if (!file) {
        throw ContentError(Concat(path, ": there is no such file"));
    }
    return (std::ostringstream() << file.rdbuf()).str();
}

bool Content::Has(std::string_view path) {
    const Content& content = Runtime::Use<Content>();
    std::error_code error;
    return content.parsed.contains(path) || content.added.contains(path) ||
           fs::is_regular_file(Folder() / path, error);
}

List<std::string> Content::Names(std::string_view folder, std::string_view extension) {
    const std::string prefix = folder.empty() ? "" : Concat(folder, "/");
    std::set<std::string> names;
    const auto add = [&](std::string_view path) {
        if (path.starts_with(prefix) && path.ends_with(extension)) {
            // With the folder `templates`, `templates/ui/button.yaml` becomes `ui/button`.
            names.emplace(path.substr(prefix.size(), path.size() - prefix.size() - extension.size()));
        }
    };
    std::error_code error;
    // A folder that is missing on disk sets the error instead of throwing, and only the added
    // files are left to list.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Folder() / folder, error)) {
        add(entry.path().lexically_relative(Folder()).generic_string());
    }
    for (const auto& [path, text] : Runtime::Use<Content>().added) {
        add(path);
    }
    return {names.begin(), names.end()};
}

void Content::AddFile(std::string path, std::string text) {
    Content& content = Runtime::Use<Content>();
    // The offered tree was parsed from the earlier text, and File would prefer it to the new one.
    if (const auto ahead = content.offered.find(path); ahead != content.offered.end()) {
        content.offered.erase(ahead);
    }
    content.added[std::move(path)] = std::move(text);
}

// Copies the folder and the added files, so that Text needs nothing from the runtime on another
// thread.
Content::Source::Source() : folder(Folder()), added(Runtime::Use<Content>().added) {}

std::optional<std::string> Content::Source::Text(std::string_view path) const {
    if (const auto found = added.find(path); found != added.end()) {
        return found->second;
    }
    const std::ifstream file(folder / path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return (std::ostringstream() << file.rdbuf()).str();
}

void Content::Offer(Parsed&& parsedAhead) {
    Content& content = Runtime::Use<Content>();
    for (auto& [path, node] : parsedAhead) {
        // File may have handed out references to a parsed tree, so that one stays. Of two offers
        // for a path, the first wins.
        if (!content.parsed.contains(path)) {
            content.offered.try_emplace(path, std::move(node));
        }
    }
}

List<std::string> Content::Check() {
    List<std::string> errors;
    for (const auto check : Checks()) {
        Collect(errors, check);
    }
    // Comes after the checks, since running them is what fills `read`.
    for (const std::string& name : Names("")) {
        if (!Runtime::Use<Content>().read.contains(name + ".yaml")) {
            errors.push_back(name + ".yaml:1: nothing reads this file");
        }
    }
    return errors;
}

ContentCheck::ContentCheck(void (*check)()) {
    Checks().push_back(check);
}

void ContentCheck::Each(const List<std::string>& names,
                        const std::function<void(const std::string&)>& check) {
    List<std::string> errors;
    for (const std::string& name : names) {
        Collect(errors, [&] { check(name); });
    }
    if (!errors.empty()) {
        // One line per error, which lets Check split the message again and drop repeats.
        throw ContentError(Join(std::vector<std::string_view>(errors.begin(), errors.end()), "\n"));
    }
}

}  // namespace tolvane::engine
