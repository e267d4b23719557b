#include "engine/models/Drawable.h"
#include "tests/support/SceneTest.h"

namespace tolvane::engine {
namespace {

class Marker final : public Drawable {};

/// Hangs a Marker on its entity as the entity goes, which then runs until the entity's memory is freed.
class LastWish final : public Component {
    void OnDestroy() override { entity->Add<Marker>(); }
};

using DrawableTest = SceneTest;

/// The names of the markers' entities, in the order they are visited.
std::string Visited(LayerMask layers) {
    std::string names;
    Drawable::ForEach(layers, [&](const Drawable& drawable) {
        if (dynamic_cast<const Marker*>(&drawable)) {
            names += drawable.entity->name;
        }
    });
    return names;
}

TEST_F(DrawableTest, OnlyTheRunningAreVisitedAndAlwaysOldestFirst) {
    std::vector<Ref<Entity>> entities;
    for (const char* name : {"A", "B", "C", "D"}) {
        entities.push_back(Entity::Create(name));
        entities.back()->Add<Marker>();
    }
    EXPECT_EQ(Visited(kAllLayers), "ABCD");

    entities[1]->Get<Marker>()->SetEnabled(false);
    entities[2]->SetActive(false);
    EXPECT_EQ(Visited(kAllLayers), "AD");
    // Running again, each takes its old place rather than the last.
    entities[2]->SetActive(true);
    entities[1]->Get<Marker>()->SetEnabled(true);
    EXPECT_EQ(Visited(kAllLayers), "ABCD");

    entities[2]->SetLayer(Layer::Named("Grenade"));
    EXPECT_EQ(Visited(LayerMask::Of("Grenade")), "C");
    EXPECT_EQ(Visited(~LayerMask::Of("Grenade")), "ABD");

    entities[0]->Destroy();
    entities[3]->Get<Marker>()->Remove();
    Step();
    EXPECT_EQ(Visited(kAllLayers), "BC");
    entities.push_back(Entity::Create("E"));
    entities.back()->Add<Marker>();
    EXPECT_EQ(Visited(kAllLayers), "BCE");
}

TEST_F(DrawableTest, OneFreedWhileRunningIsNoLongerVisited) {
    const Ref<Entity> going = Entity::Create("G");
    going->Add<LastWish>();
    going->Destroy();
    Step();
    EXPECT_EQ(Visited(kAllLayers), "");
}

}  // namespace
}  // namespace tolvane::engine
