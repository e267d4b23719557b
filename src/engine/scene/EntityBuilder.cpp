/*
 * Builds sleeping entity trees, either from a description or from another tree. The constructor
 * expands the description and makes the entities and components; ReadSome and Finish then fill in
 * the component fields, so a reference can name an entity that comes later. Copying has the same
 * shape: CopyTree duplicates the tree and records pairs of original and twin, and a second walk
 * redirects references by those pairs.
 */
#include "engine/scene/EntityBuilder.h"

#include "engine/scene/Expansion.h"
#include "engine/scene/World.h"

namespace tolvane::engine {
namespace {

/// Notes where the fields of one component are, and then sets those of another from them.
class CopyFields final : public Fields {
public:
    // Describe runs twice: the first pass records the address of each source field, the second
    // assigns from them by position. Both components must therefore describe the same fields in
    // the same order.
    void Copy(Component& from, Component& to) {
        sources.clear();
        copied.reset();
        from.Describe(*this);
        copied = 0;
        to.Describe(*this);
    }

private:
    void Visit(const Field& field) override {
        if (copied) {
            field.operations->assign(field.value, sources[(*copied)++]);
        } else {
            sources.push_back(field.value);
        }
    }

    List<const void*> sources;
    std::optional<int> copied;
};

}  // namespace

EntityBuilder::EntityBuilder(const Node& description) : description(Expand(description, reader)) {
    // The member, not the parameter of the same name: `unread` keeps pointers into this tree until
    // the last field is read.
    root = &Make(this->description, nullptr);
}

EntityBuilder::~EntityBuilder() {
    if (root) {
        root->Destroy();
    }
}

Entity& EntityBuilder::Make(const Node& node, Transform* parent) {
    Entity& entity = World::Current().Make(parent);
    // Set ahead of the fields, because a missing `layer` key leaves the value as it is.
    entity.layer = parent ? parent->entity->layer : Layer{};
    Vec3 position;
    Vec3 rotation;
    Vec3 scale = kOne;

    reader.subject = &entity;
    ReadFields fields(node, reader);
    fields.Optional("name", entity.name);
    fields.Optional("active", entity.activeSelf);
    fields.Optional("layer", entity.layer);
    fields.Optional("position", position);
    fields.Optional("rotation", rotation);
    fields.Optional("scale", scale);
    fields.Skip("components");
    fields.Skip("children");
    fields.Finish();
    entity.transform->SetLocalPose(position, Quat::Euler(rotation));
    entity.transform->SetLocalScale(scale);

    const Node* components = node.Find("components");
    if (components && reader.Expect(components->IsMap(), *components, "a map")) {
        for (const Node& component : components->items) {
            if (const ComponentType* type = ComponentType::Named(component.key)) {
                entity.Attach(*type);
            } else {
                reader.Error(component, Concat("there is no component '", component.key, "'"));
            }
        }
        unread.emplace_back(&entity, components);
    }
    const Node* children = node.Find("children");
    if (children && !children->IsNull() && reader.Expect(children->IsList(), *children, "a list")) {
        for (const Node& child : children->items) {
            Make(child, entity.transform);
        }
    }
    return entity;
}

float EntityBuilder::ReadSome(int entityCount) {
    for (; entityCount > 0 && readCount < unread.size(); --entityCount) {
        const auto [entity, components] = unread[readCount++];
        ReadComponents(*entity, *components);
    }
    // With 8 entities waiting, a first ReadSome(2) returns 0.25. A tree without components has
    // nothing to read and counts as done, which also avoids dividing by zero.
    return unread.empty() ? 1.0f : static_cast<float>(readCount) / static_cast<float>(unread.size());
}

void EntityBuilder::ReadComponents(Entity& entity, const Node& components) {
    reader.subject = &entity;
    for (const auto& component : entity.components) {
        // Find gives a node here because Make attached these components from the keys of this same
        // map.
        ReadFields fields(*components.Find(component->type->name), reader);
        fields.Optional("enabled", component->enabled);
        component->Describe(fields);
        fields.Finish();
    }
}

Entity& EntityBuilder::Finish() {
    ReadSome(std::numeric_limits<int>::max());
    // If this throws, `root` is still set and the destructor destroys the tree.
    reader.Finish();
    return *std::exchange(root, nullptr);
}

Entity& EntityBuilder::Copy(const Entity& original, Transform* parent) {
    Relinker relinker;
    // Made without a parent: under one inside the original, the walk over the children could reach
    // the copy itself.
    Entity& copy = CopyTree(original, nullptr, relinker);
    RelinkFields relink(relinker);
    // Inactive entities hold references too, hence Hidden::Include.
    copy.ForEach<Component>([&](Component& component) { component.Describe(relink); }, Hidden::Include);
    copy.transform->Link(parent);  // Only now, in case the parent is part of the original.
    return copy;
}

Entity& EntityBuilder::CopyTree(const Entity& original, Transform* parent, Relinker& relinker) {
    Entity& copy = World::Current().Make(parent);
    relinker.Add(original, copy);
    copy.name = original.name;
    copy.layer = original.layer;
    copy.activeSelf = original.activeSelf;
    copy.transform->SetLocalPose(original.transform->LocalPosition(), original.transform->LocalRotation());
    copy.transform->SetLocalScale(original.transform->LocalScale());

    CopyFields fields;
    for (const auto& component : original.components) {
        Component& twin = copy.Attach(*component->type);
        relinker.Add(*component, twin);
        // Not left to Describe, so it is copied by hand, just as ReadComponents reads it by hand.
        twin.enabled = component->enabled;
        fields.Copy(*component, twin);
    }
    for (const Transform* child : original.transform->Children()) {
        CopyTree(*child->entity, copy.transform, relinker);
    }
    return copy;
}

}  // namespace tolvane::engine
