/*
 * Finds and edits the members of a map node. They lie in a vector, so a lookup is a linear scan,
 * and a pointer to a member lasts only until members are added or removed.
 */
#include "engine/base/Node.h"

#include <algorithm>
#include <utility>

#include "engine/base/Strings.h"

namespace tolvane::engine {

const Node* Node::Find(std::string_view name) const {
    const auto found = IsMap() ? std::ranges::find(items, name, &Node::key) : items.end();
    return found == items.end() ? nullptr : &*found;
}

Node* Node::Find(std::string_view name) {
    return const_cast<Node*>(std::as_const(*this).Find(name));
}

Node& Node::Set(std::string_view name, Node value) {
    // Comes before the lookup, since Find looks only in maps; a null node becomes a map here.
    kind = Kind::Map;
    value.key = name;
    Node* member = Find(name);
    return member ? *member = std::move(value) : items.emplace_back(std::move(value));
}

std::optional<Node> Node::Take(std::string_view name) {
    Node* member = Find(name);
    if (!member) {
        return std::nullopt;
    }
    Node taken = std::move(*member);
    items.erase(items.begin() + (member - items.data()));
    return taken;
}

std::string Node::Place() const {
    return Concat(file, ":", line);
}

}  // namespace tolvane::engine
