#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>

#include "engine/base/List.h"
#include "engine/base/Node.h"
#include "engine/scene/Runtime.h"

namespace tolvane::engine {

/// The files under content/, by their paths from there. What cannot be read throws a ContentError.
class Content final : public Object {
public:
    /// Parsed once, and kept for as long as the runtime lives.
    static const Node& File(std::string_view path);
    /// Reads the file again each time. For what is not YAML, or is parsed elsewhere.
    static std::string Text(std::string_view path);
    static bool Has(std::string_view path);
    /// The files in and under `folder` that end in `extension`, as sorted paths from the folder, without it.
    static List<std::string> Names(std::string_view folder, std::string_view extension = ".yaml");
    static std::filesystem::path Folder() { return Runtime::Current().options.content; }

    /// Makes a file that only this runtime sees.
    static void AddFile(std::string path, std::string text);

    /// Reads files as Text does, but on any thread, for parsing ahead what File will soon be asked for.
    class Source {
    public:
        Source();
        /// None for a file that is not there.
        std::optional<std::string> Text(std::string_view path) const;

    private:
        std::filesystem::path folder;
        std::map<std::string, std::string, std::less<>> added;
    };
    using Parsed = std::map<std::string, Node, std::less<>>;
    /// Files parsed ahead from a Source, which File then takes instead of parsing them itself.
    static void Offer(Parsed&& parsedAhead);

    /// Loads everything, and returns every mistake, each with its file and line.
    static List<std::string> Check();

private:
    Parsed parsed;
    Parsed offered;
    std::map<std::string, std::string, std::less<>> added;
    std::set<std::string, std::less<>> read;
};

/// Adds to what Content::Check does: `const ContentCheck check([] { … });` in a source file. The function
/// throws a ContentError for what it finds.
struct ContentCheck {
    explicit ContentCheck(void (*check)());

    /// Calls `check` for each name, and throws what all of them found.
    static void Each(const List<std::string>& names, const std::function<void(const std::string&)>& check);
};

}  // namespace tolvane::engine
