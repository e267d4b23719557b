/*
 * Plays short battles around a house of blocks, a river, a pickup and a dropped item, with a
 * fighter who holds his fire, so that touches, movement and time do the work. The house tests set
 * how far a block feels for support, touch a block through the camera and compare the names of the
 * blocks still active. A battle has to be started first, since touches and lookups go through the
 * running world.
 */
#include "engine/input/Input.h"
#include "engine/models/Camera.h"
#include "game/core/battle/Pool.h"
#include "game/world/scenery/Collectable.h"
#include "game/world/scenery/HouseBuilder.h"
#include "game/world/zones/Drop.h"
#include "tests/game/heavies/HeaviesTest.h"

namespace tolvane {
namespace {

using testing::ElementsAre;

class SceneryTest : public HeaviesTest {
protected:
    void StartWithHouse(float probeRadius) {
        Start(Concat("[{ template: level/block_house, position: [3, 0, 3], with: { w: 2, l: 1, h: 3 }, ",
                     "overrides: { Blocks: { components: { HouseBuilder: { part: { components: { ",
                     "BuildingPart: { radius: ", probeRadius, " } } } } } } } }]"));
        Run(1s);
    }

    // In building order, so a test checks the order of the names as well as which blocks are left.
    static List<std::string> Standing() {
        List<std::string> names;
        for (const Ref<BuildingPart>& block : Find<HouseBuilder>("Blocks")->building) {
            if (block->entity->IsActive()) {
                names.push_back(block->entity->name);
            }
        }
        return names;
    }

    /// On the face that the camera sees.
    void Touch(std::string_view block, Vec2 slide = {}) {
        const Vec3 face = Find<Transform>(block)->Position() - kForward * 0.5f;
        const Vec2 position = Camera::Shown()->WorldToScreen(face).XY();
        Input::PushTouchDown(0, position);
        Step();
        Input::PushTouchMove(0, position + slide);
        Step();
        Input::PushTouchUp(0, position + slide);
        Step(3);
    }
};

TEST_F(SceneryTest, ATapBringsAColumnDownLayerByLayerButSteeringDoesNot) {
    StartWithHouse(0.3f);
    Touch("0_0_0", {100, 0});
    // A slide of 100 pixels between press and lift counts as steering, and all six blocks stay.
    EXPECT_THAT(Standing(), ElementsAre("0_0_0", "0_0_1", "0_0_2", "1_0_0", "1_0_1", "1_0_2"));

    Touch("0_0_0");
    EXPECT_THAT(Standing(), ElementsAre("0_0_1", "0_0_2", "1_0_0", "1_0_1", "1_0_2"));
    // The touched block goes at once, the one above it within 0.1 s and the third in the second
    // after that.
    Run(0.1s);
    EXPECT_THAT(Standing(), ElementsAre("0_0_2", "1_0_0", "1_0_1", "1_0_2"));
    Run(1s);
    EXPECT_THAT(Standing(), ElementsAre("1_0_0", "1_0_1", "1_0_2"));
}

TEST_F(SceneryTest, ABlockOnTwoSupportsFallsWithTheSecond) {
    StartWithHouse(0.6f);
    Touch("0_0_0");
    Run(1s);
    // With the wider probe the blocks above the gap still rest on the other column, so only the
    // touched one of six is gone.
    EXPECT_EQ(Standing().Count(), 5);
    Touch("1_0_0");
    Run(1s);
    EXPECT_TRUE(Standing().empty());
}

TEST_F(SceneryTest, ARiverFlowsOnWithoutItsDetailAtTheLowestGraphics) {
    Data().settingsData.graphic = 0;
    Start("[{ template: level/river }]");
    const float before = Find<Model>("Current")->material.offset.x;
    Run(10s);
    // The offset runs on at -0.3 a second and is not wrapped, so ten seconds give -3.
    EXPECT_NEAR(Find<Model>("Current")->material.offset.x - before, -3, 0.02f);
    EXPECT_FALSE(Find<Model>("Glitter"));
}

TEST_F(SceneryTest, OnlyThePlayerTakesAPickup) {
    Start("[{ template: level/pickup, position: [0, 0, 8] }]");
    // He stands right on the pickup and leaves it, while the fighter takes it from 0.9 away.
    PlaceAlly({0, 0, 8});
    Run(0.1s);
    EXPECT_TRUE(Find<Collectable>("Pickup"));
    MoveFighter({0.9f, 0, 8});
    Run(0.1s);
    EXPECT_FALSE(Find<Collectable>("Pickup"));
}

TEST_F(SceneryTest, ADropWaitsForThePlayerAndThenFliesToHim) {
    Start("[{ name: Owner, position: [0, 0, 12] }]");
    const ItemSO& item = *Data().items->GetItemByID<ItemSO>(0);
    const Ref<Drop> drop = Pool::instance->InstantiateItem();
    drop->DropItem(Find<Transform>("Owner"), item, Fighter().transform, 3);
    EXPECT_EQ(drop->entity->GetInChildren<Text>()->Get(), item.itemName.Text() + "(3)");
    Run(3s);
    EXPECT_FALSE(drop->_activateCollect);
    EXPECT_LT(Distance(drop->transform->Position(), {0, 0, 12}), 4);

    // From 2.5 away the drop starts toward him and is back in its pool within half a second.
    MoveFighter(drop->transform->Position() + kRight * 2.5f);
    Run(0.5s);
    EXPECT_FALSE(drop->entity->IsActive());
    // The pool hands out the same drop again, and its flag has to be cleared or it would fly off
    // at once.
    EXPECT_EQ(Pool::instance->InstantiateItem(), drop);
    EXPECT_FALSE(drop->_activateCollect);
}

}  // namespace
}  // namespace tolvane
