/*
 * Turns an entity description that names templates into a plain one. In each file, params are
 * substituted first; then an entity that names a template is laid over that template's expanded
 * tree, after the listed overrides, so the entity's own keys win. Mistakes go to the Reader and
 * expansion carries on, so one run can report several. ParseTemplatesAhead separately finds and
 * parses named files in parallel, in the form that Content::Offer takes.
 */
#include "engine/scene/Expansion.h"

#include <set>

#include "engine/base/Strings.h"
#include "engine/flow/Workers.h"
#include "engine/scene/Content.h"

namespace tolvane::engine {
namespace {

// Maps merge key by key, down through nested maps; anything else, lists included, is replaced
// whole. A replaced node keeps the base's key, which is its place in the parent map.
void Merge(Node& base, Node over) {
    if (!over.IsMap() || !base.IsMap()) {
        over.key = base.key;
        base = std::move(over);
        return;
    }
    for (Node& member : over.items) {
        if (Node* existing = base.Find(member.key)) {
            Merge(*existing, std::move(member));
        } else {
            base.items.push_back(std::move(member));
        }
    }
}

void MergeEntity(Node& base, Node over) {
    Node* children = base.Find("children");
    // Children add to the base's instead of replacing them. They are then taken out of `over`, or
    // Merge would put the short list in place of the joined one.
    if (const Node* more = over.Find("children"); children && more && more->IsList()) {
        children->items.insert(children->items.end(), more->items.begin(), more->items.end());
        over.Take("children");
    }
    base.file = over.file;
    base.line = over.line;
    Merge(base, std::move(over));
    if (Node* components = base.Find("components")) {
        // Runs after the merge, so that `Light: remove` in `over` first replaces the template's
        // Light and then drops out.
        std::erase_if(components->items, [](const Node& component) { return component.text == "remove"; });
    }
}

// Searches breadth first, so the entity nearest the top wins when a name occurs twice. The top
// itself is not tested.
Node* FindUnder(Node& top, std::string_view name) {
    std::vector<Node*> queue{&top};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Node* children = queue[i]->Find("children");
        for (Node& child : children ? std::span(children->items) : std::span<Node>()) {
            if (const Node* own = child.Find("name"); own && own->text == name) {
                return &child;
            }
            queue.push_back(&child);
        }
    }
    return nullptr;
}

class Expander {
public:
    explicit Expander(Reader& reader) : reader(reader) {}

    Node Expand(Node entity) {
        if (!reader.Expect(entity.IsMap(), entity, "an entity")) {
            return {.kind = Node::Kind::Map};
        }
        const std::optional<Node> name = entity.Take("template");
        const Node arguments = name ? entity.Take("with").value_or(Node{}) : Node{};
        const Node overrides = name ? entity.Take("overrides").value_or(Node{}) : Node{};
        // Done before the merge, because the template's children come from Include already
        // expanded.
        if (Node* children = entity.Find("children")) {
            for (Node& child : children->items) {
                child = Expand(std::move(child));
            }
        }
        std::optional<Node> base = name ? Include(*name, arguments) : std::nullopt;
        if (!base) {
            return entity;
        }
        Override(*base, overrides);
        MergeEntity(*base, std::move(entity));
        return std::move(*base);
    }

    Node ExpandFile(Node file, const Node& arguments) {
        Node params = file.Take("params").value_or(Node{});
        reader.Expect(arguments.IsMap() || arguments.IsNull(), arguments, "a map");
        for (const Node& argument : arguments.items) {
            if (params.Find(argument.key)) {
                params.Set(argument.key, argument);
            } else {
                reader.Error(argument, Concat(file.file, " has no param '", argument.key, "'"));
            }
        }
        // Substituting before expanding lets this file pass its own params on, in `template`,
        // `with` or `overrides`.
        Substitute(file, params);
        return Expand(std::move(file));
    }

private:
    std::optional<Node> Include(const Node& name, const Node& arguments) {
        // Holds the templates now being expanded, outermost first. If `door` includes `lock` and
        // `lock` includes `door`, the list is door, lock when `door` comes up again, and the
        // recursion stops here.
        if (including.Contains(name.text)) {
            reader.Error(name, Concat("the template '", name.text, "' includes itself"));
            return std::nullopt;
        }
        try {
            const Node& file = Content::File(TemplatePath(name.text));
            including.push_back(name.text);
            Node expanded = ExpandFile(file, arguments);
            including.pop_back();
            return expanded;
        } catch (const ContentError& error) {
            reader.Adopt(name, error);
            return std::nullopt;
        }
    }

    void Override(Node& base, const Node& overrides) {
        reader.Expect(overrides.IsMap() || overrides.IsNull(), overrides, "a map of names to changes");
        for (const Node& change : overrides.items) {
            Node* target = &base;
            // Each step searches the whole tree below the last match, so `arm/hand` also finds a
            // hand several levels under the arm.
            for (const std::string_view step : Split(change.key, '/')) {
                target = target ? FindUnder(*target, step) : nullptr;
            }
            if (target) {
                MergeEntity(*target, Expand(change));
            } else {
                reader.Error(change, Concat("the template has no entity '", change.key, "'"));
            }
        }
    }

    void Substitute(Node& node, const Node& params) {
        // Items go first, so a value put in for this node is not itself searched for params.
        for (Node& item : node.items) {
            Substitute(item, params);
        }
        if (node.quoted || !node.text.starts_with('$')) {
            return;
        }
        const Node* value = params.Find(std::string_view(node.text).substr(1));
        if (reader.Expect(value != nullptr, node, "one of this file's params")) {
            // For `scale: $size` with size 2 the result is `scale: 2`; the value's own key,
            // `size`, must not replace `scale`.
            std::string key = std::move(node.key);
            node = *value;
            node.key = std::move(key);
        }
    }

    Reader& reader;
    List<std::string> including;
};

// Looks through all nested nodes, also inside `with` and `overrides`. Params are not substituted
// yet, so a template named by one is not resolved here and is left for File to parse.
void NamedTemplates(const Node& node, const std::function<void(std::string path)>& found) {
    if (const Node* name = node.IsMap() ? node.Find("template") : nullptr; name && name->IsScalar()) {
        found(TemplatePath(name->text));
    }
    for (const Node& item : node.items) {
        NamedTemplates(item, found);
    }
}

}  // namespace

Node Expand(Node entity, Reader& reader) {
    return Expander(reader).ExpandFile(std::move(entity), {});
}

std::string TemplatePath(std::string_view name) {
    return Concat("templates/", name, ".yaml");
}

Content::Parsed ParseTemplatesAhead(const Node& description, const Content::Source& source) {
    Content::Parsed parsed;
    std::set<std::string> tried;
    std::vector<std::string> wanted;
    const auto collect = [&](const Node& node) {
        NamedTemplates(node, [&](std::string path) {
            if (tried.insert(path).second) {
                wanted.push_back(std::move(path));
            }
        });
    };
    collect(description);
    while (!wanted.empty()) {
        // Each round parses the files that the last one named. If `door` and `gate` both name
        // `lock`, the first round is door and gate, the second lock, once. `tried` also ends
        // cycles.
        const std::vector<std::string> paths = std::exchange(wanted, {});
        std::vector<std::optional<Node>> nodes(paths.size());
        // Each task writes only its own slot; `collect` changes shared containers and so waits
        // until the parallel part is over.
        InParallel(static_cast<int>(paths.size()), [&](int i) {
            try {
                if (const std::optional<std::string> text = source.Text(paths[i])) {
                    nodes[i] = ParseYaml(*text, paths[i]);
                }
            } catch (const ContentError&) {
                // Expanding will parse it again, and say what is wrong where.
            }
        });
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (nodes[i]) {
                collect(*nodes[i]);
                parsed.emplace(paths[i], std::move(*nodes[i]));
            }
        }
    }
    return parsed;
}

}  // namespace tolvane::engine
