/*
 * Resolves the entity paths written in content, one step at a time, starting from the entity that
 * the reader has as its subject. Each step gives a list of matches, and the path goes on only from
 * exactly one, so an ambiguous name is reported instead of being settled by order. Relinker's
 * lookup of copies, by the original's id, is here too.
 */
#include "engine/scene/Links.h"

namespace tolvane::engine {
namespace {

using Matches = std::vector<const Transform*>;

/// The descendants of this name that lie least deep.
Matches Nearest(const Transform& top, std::string_view name) {
    Matches matches;
    Matches level(top.Children().begin(), top.Children().end());
    // A level is searched to its end before the loop stops, so two of the same name at equal depth
    // both come back, and the caller can report them. Namesakes deeper down do not count.
    while (matches.empty() && !level.empty()) {
        Matches next;
        for (const Transform* each : level) {
            if (each->entity->name == name) {
                matches.push_back(each);
            }
            next.insert(next.end(), each->Children().begin(), each->Children().end());
        }
        level = std::move(next);
    }
    return matches;
}

Matches NearestAround(const Transform& start, std::string_view name) {
    // At each entity on the way up, what lies below it is tried before its own name: from a Deck
    // that contains a Deck, the inner one is found.
    for (const Transform* top = &start; top; top = top->Parent()) {
        if (Matches matches = Nearest(*top, name); !matches.empty()) {
            return matches;
        }
        if (top->entity->name == name) {
            return {top};
        }
    }
    return {};
}

Matches Follow(const Transform& from, std::string_view step, bool isFirst, bool (*fits)(const Entity&)) {
    if (step == ".") {
        return {&from};
    }
    if (step != ".." && step != "^") {
        return isFirst ? NearestAround(from, step) : Nearest(from, step);
    }
    const Transform* above = from.Parent();
    // For `..` this loop does not run, and the parent is taken whether it fits or not. Above a
    // root there is nothing, which gives no match.
    while (step == "^" && above && !fits(*above->entity)) {
        above = above->Parent();
    }
    return above ? Matches{above} : Matches{};
}

}  // namespace

Object* Relinker::CopyOf(ObjectId original) const {
    const auto found = std::ranges::find(pairs, original, &std::pair<ObjectId, Object*>::first);
    return found == pairs.end() ? nullptr : found->second;
}

const Entity* detail::FindLinked(const Node& node, Reader& reader, bool (*fits)(const Entity&),
                                 const std::type_info& type) {
    const auto* subject = dynamic_cast<const Entity*>(reader.subject);
    if (node.IsNull() || !reader.Expect(subject && node.IsScalar(), node, "the name of an entity")) {
        return nullptr;
    }
    const Transform* at = subject->transform;
    // Only the first step may search outwards. In Tower/Deck, Tower is sought around the subject,
    // but Deck only beneath that Tower.
    bool isFirst = true;
    for (const std::string_view step : Split(node.text, '/')) {
        const Matches matches = Follow(*at, step, std::exchange(isFirst, false), fits);
        if (matches.size() != 1) {
            reader.Error(node, Concat("'", node.text, "' names ", matches.empty() ? "no" : "more than one",
                                      " entity"));
            return nullptr;
        }
        at = matches.front();
    }
    if (!fits(*at->entity)) {
        reader.Error(node, Concat(at->entity->DebugPath(), " has no ", TypeName(type)));
        return nullptr;
    }
    return at->entity;
}

}  // namespace tolvane::engine
