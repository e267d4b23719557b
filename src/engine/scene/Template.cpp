#include "engine/scene/Template.h"

#include "engine/scene/Content.h"
#include "engine/scene/EntityBuilder.h"
#include "engine/scene/Expansion.h"

namespace tolvane::engine {
namespace {

struct Templates final : Object {
    /// A template is here from before its fields are read, so that it may name itself as something to spawn.
    std::map<std::string, Ref<Entity>, std::less<>> named;
    /// Those written in place, by where; a scene that is loaded again finds its own.
    std::map<std::string, Ref<Entity>> unnamed;
};

Ref<Entity> LoadInPlace(const Node& node) {
    Ref<Entity>& root = Runtime::Use<Templates>().unnamed[node.Place() + WriteJson(node)];
    if (!root) {
        root = &EntityBuilder(node).Finish();
    }
    return root;
}

/// A file with `params` may need arguments, or things around it, and is checked wherever it is used.
void CheckTemplate(const std::string& name) {
    if (!Content::File(TemplatePath(name)).Find("params")) {
        detail::LoadTemplate(name);
    }
}

const ContentCheck check([] { ContentCheck::Each(Content::Names("templates"), CheckTemplate); });

}  // namespace

Ref<Entity> detail::LoadTemplate(std::string_view name) {
    auto& named = Runtime::Use<Templates>().named;
    if (const auto found = named.find(name); found != named.end()) {
        return found->second;
    }
    EntityBuilder builder(Content::File(TemplatePath(name)));
    const auto entry = named.emplace(name, builder.Root()).first;
    try {
        return &builder.Finish();
    } catch (...) {
        named.erase(entry);
        throw;
    }
}

Ref<Entity> detail::ReadTemplate(const Node& node, Reader& reader, bool (*fits)(const Entity&),
                                 const std::type_info& type) {
    if (node.IsNull()) {
        return nullptr;
    }
    try {
        const Ref<Entity> root = node.IsScalar() ? LoadTemplate(node.text) : LoadInPlace(node);
        return reader.Expect(fits(*root), node, Concat("a template with a ", TypeName(type))) ? root
                                                                                              : nullptr;
    } catch (const ContentError& error) {
        reader.Adopt(node, error);
        return nullptr;
    }
}

Entity& detail::Spawn(const Entity& original, const SpawnPlace& place) {
    if (place.position && !(place.position->IsFinite() && place.rotation.IsFinite())) {
        throw std::domain_error("something was to be spawned at a place that is not finite");
    }
    Entity& copy = EntityBuilder::Copy(original, place.parent.Get());
    if (place.position) {
        copy.transform->SetPose(*place.position, place.rotation);
    }
    EntityBuilder::Awaken(copy);
    return copy;
}

}  // namespace tolvane::engine
