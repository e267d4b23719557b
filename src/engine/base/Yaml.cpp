/*
 * Parses YAML text with yaml-cpp and copies the result into a tree of Nodes, each marked with its
 * file and line. Convert walks the tree depth first, and mistakes found by the parser or by
 * Convert leave as a ContentError.
 */
#include <mutex>
#include <set>

#include <yaml-cpp/yaml.h>

#include "engine/base/Node.h"
#include "engine/base/Strings.h"

namespace tolvane::engine {
namespace {

/// An alias inside its own anchor would nest without end.
constexpr int kDeepestNesting = 200;

// Nodes hold only a view of the file name, so the name is stored here once. Set entries don't move
// and none is erased, which keeps earlier views valid as more files are added.
std::string_view Intern(std::string_view file) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> files;
    const std::scoped_lock lock(mutex);
    return *files.emplace(file).first;
}

Node Convert(const YAML::Node& source, std::string_view file, int depth) {
    // The parser counts lines from 0, people from 1.
    Node node{.file = file, .line = source.Mark().line + 1};
    if (depth > kDeepestNesting) {
        throw ContentError(Concat(node.Place(), ": nested too deeply"));
    }
    if (source.IsScalar()) {
        node.kind = Node::Kind::Scalar;
        node.text = source.Scalar();
        // The parser gives quoted scalars this tag, so a quoted "12" can be told from a bare 12.
        node.quoted = source.Tag() == "!";
    } else if (source.IsSequence()) {
        node.kind = Node::Kind::List;
        node.items.reserve(source.size());
        for (const YAML::Node& item : source) {
            node.items.push_back(Convert(item, file, depth + 1));
        }
    } else if (source.IsMap()) {
        node.kind = Node::Kind::Map;
        node.items.reserve(source.size());
        for (const auto& member : source) {
            Node value = Convert(member.second, file, depth + 1);
            value.key = member.first.Scalar();
            // The line of the key replaces that of the value, which may begin further down.
            value.line = member.first.Mark().line + 1;
            // Checked before the push, so the value is compared only with earlier members.
            if (node.Find(value.key)) {
                throw ContentError(Concat(value.Place(), ": the key '", value.key, "' is given twice"));
            }
            node.items.push_back(std::move(value));
        }
    }
    return node;
}

}  // namespace

Node ParseYaml(const std::string& text, std::string_view file) {
    try {
        return Convert(YAML::Load(text), Intern(file), 0);
    } catch (const YAML::Exception& error) {
        throw ContentError(Concat(file, ":", error.mark.line + 1, ": ", error.msg));
    }
}

}  // namespace tolvane::engine
