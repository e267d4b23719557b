#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::engine {

/// A value of a YAML or JSON text, with the place it was written.
struct Node {
    enum class Kind { Null, Scalar, List, Map };

    static Node Scalar(std::string text, bool quoted = false) {
        return {.kind = Kind::Scalar, .quoted = quoted, .text = std::move(text)};
    }

    bool IsNull() const { return kind == Kind::Null; }
    bool IsScalar() const { return kind == Kind::Scalar; }
    bool IsList() const { return kind == Kind::List; }
    bool IsMap() const { return kind == Kind::Map; }

    /// The member of a map that has this key, or null.
    const Node* Find(std::string_view name) const;
    Node* Find(std::string_view name);
    /// Adds a member to a map, or replaces the one that has this key.
    Node& Set(std::string_view name, Node value);
    /// Removes a member from a map and returns it.
    std::optional<Node> Take(std::string_view name);

    /// "file:line".
    std::string Place() const;

    Kind kind = Kind::Null;
    bool quoted = false;      ///< A quoted scalar is a text, whatever it looks like.
    std::string text;         ///< Of a scalar.
    std::vector<Node> items;  ///< Of a list or a map, in the order written.
    std::string key;          ///< What the map that holds this node calls it.
    std::string_view file;    ///< Lives as long as the program.
    int line = 0;
};

/// Mistakes in content, one to a line, each with the place it was made.
class ContentError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Throws a ContentError for bad syntax or a duplicate key. `file` is the name that messages give.
Node ParseYaml(const std::string& text, std::string_view file);

/// None for anything but one well-formed value of moderate depth. Safe for text from anywhere.
std::optional<Node> ParseJson(std::string_view text);
/// Compact, with no spaces or line breaks.
std::string WriteJson(const Node& node);

}  // namespace tolvane::engine
