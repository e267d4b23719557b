#pragma once

#include "engine/scene/Links.h"

namespace tolvane::engine {

/// Makes a tree of entities from its description, a little at a time if need be. The tree is asleep, unseen
/// by the game, until it is awakened. An entity has the keys name, active, layer (its parent's unless given),
/// position, rotation, scale, components and children, and those of Expansion.h.
class EntityBuilder {
public:
    /// Makes all entities and components, so that references can be followed whichever way they point.
    explicit EntityBuilder(const Node& description);
    EntityBuilder(const EntityBuilder&) = delete;
    EntityBuilder& operator=(const EntityBuilder&) = delete;
    /// Destroys the tree unless it was finished.
    ~EntityBuilder();

    Ref<Entity> Root() const { return root; }
    /// Reads the fields of up to this many more entities, and returns the share that is done.
    float ReadSome(int entityCount);
    /// Reads the rest and hands the tree over. Throws a ContentError with every mistake.
    Entity& Finish();

    /// A sleeping copy of a tree: its described fields as they are now, with references inside it pointing
    /// inside the copy.
    static Entity& Copy(const Entity& original, Transform* parent);
    static void Awaken(Entity& root) { root.Awaken(); }

private:
    Entity& Make(const Node& node, Transform* parent);
    void ReadComponents(Entity& entity, const Node& components);
    static Entity& CopyTree(const Entity& original, Transform* parent, Relinker& relinker);

    Reader reader;
    Node description;
    std::vector<std::pair<Entity*, const Node*>> unread;  ///< Each entity with the map of its components.
    std::size_t readCount = 0;
    Ref<Entity> root;
};

}  // namespace tolvane::engine
