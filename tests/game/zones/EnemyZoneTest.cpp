/*
 * Checks when an enemy zone opens the thing it is linked to and what that changes for the player.
 * StartZone lays out one zone with two soldiers and an entity Next chosen by the test, which then
 * moves the fighter or kills soldiers by name. Whether a way is open is mostly asked of the
 * navigation mesh, so a bridge or gate has to be passable and not merely flagged as open.
 */
#include "engine/navigation/NavMesh.h"
#include "game/core/battle/PathCreator.h"
#include "game/world/enemies/EnemySoldier.h"
#include "game/world/zones/Destroyable.h"
#include "game/world/zones/EnemyZone.h"
#include "game/world/zones/FinishBox.h"
#include "tests/game/support/BattleTest.h"

namespace tolvane {
namespace {

/// Tells whether a zone has it open.
struct Door final : NextZone {
    void Activate() override { open = true; }
    void Deactivate() override { open = false; }

    bool open = false;
};

// Registers the component, so that a layout in this file can name Door.
const RegisterComponents<Door> registered;

class EnemyZoneTest : public BattleTest {
protected:
    /// A zone from z = 10 to 30 with the soldiers A and B, which opens the entity Next among `others`.
    void StartZone(std::string_view kind, std::string_view others) {
        // The zone is centred on z = 20 with a length of 20, which gives the 10 to 30. One of the
        // entities in `others` has to be named Next.
        StartBattle(Concat("[{ template: level/zone, position: [0, 0, 20], with: { kind: ", kind, R"(,
            length: 20, opens: Next }, children: [
              { template: enemies/rifleman, name: A, position: [20, 0, 5] },
              { template: enemies/rifleman, name: B, position: [-20, 0, 5] }] }, )",
                           others, "]"),
                    "{ myZones: [Zone] }");
        // Leaves the killing to the tests, so that no soldier falls at an unplanned moment.
        HoldFire();
        zone = Find<EnemyZone>("Zone");
    }

    void GoTo(float z) {
        MoveFighter({0, 0, z});
        Run(0.1s);
    }

    static void Kill(std::string_view name) { Find<EnemySoldier>(name)->GetDmg(1000, kZero); }
    static bool CanStandAt(Vec3 point) { return NavMesh::Sample(point, 0.4f).has_value(); }

    Ref<EnemyZone> zone;
};

TEST_F(EnemyZoneTest, TheLastDeathOpensTheBridgeEvenFromOutsideAndAVanishedEnemyCountsAsDead) {
    StartZone("standart", "{ template: level/bridge, name: Next, position: [0, 0, 40] }");
    // A kill reported without an enemy must not count towards the zone. It is reported again once
    // A is gone, when B alone still keeps the zone unfinished.
    Hub().KillEnemy({});
    Find("A")->Destroy();
    Step();
    Hub().KillEnemy({});
    EXPECT_FALSE(zone->finished);
    EXPECT_FALSE(CanStandAt({0, 0, 40}));

    Kill("B");
    // Gives the deck time to reach its final height of 0.
    Run(2.1s);
    EXPECT_TRUE(zone->finished);
    EXPECT_TRUE(CanStandAt({0, 0, 40}));
    EXPECT_EQ(Find<Transform>("Deck")->LocalPosition().y, 0.0f);
    // A zone that is already finished must not become active when the player walks in.
    GoTo(20);
    EXPECT_FALSE(zone->activated);
}

TEST_F(EnemyZoneTest, AGateBarsTheWayUntilItsZoneIsCleared) {
    StartZone("hard", "{ template: level/gate, name: Next, position: [0, 0, 40] }");
    Kill("A");
    Step(2);
    EXPECT_FALSE(CanStandAt({0, 0, 40}));
    Kill("B");
    Step(2);
    EXPECT_TRUE(CanStandAt({0, 0, 40}));
}

TEST_F(EnemyZoneTest, ATriggerZoneIsOpenOnlyWhileThePlayerIsInside) {
    StartZone("trigger", "{ name: Next, components: { Door: {} } }");
    const Ref<Door> door = Find<Door>("Next");
    GoTo(12);
    EXPECT_TRUE(door->open);
    GoTo(5);
    EXPECT_FALSE(door->open);
    // The player stands at z = 5, outside the zone, so finishing it must not open the door.
    Kill("A");
    Kill("B");
    EXPECT_TRUE(zone->finished);
    EXPECT_FALSE(door->open);
}

TEST_F(EnemyZoneTest, ABossZoneRousesItsEnemiesThenLeadsToThePrizeAndTheHelicopter) {
    StartZone("boss",
              "{ template: level/rescue, name: Next, position: [0, 0, 50] },"
              "{ template: level/prize_box, position: [9, 0, 38] }");
    GoTo(12);
    // Entering raises the distance to 100, and leaving brings it back to 1.
    EXPECT_EQ(Find<EnemySoldier>("A")->distance, 100.0f);
    GoTo(5);
    EXPECT_EQ(Find<EnemySoldier>("A")->distance, 1.0f);

    Kill("A");
    Kill("B");
    Run(1.5s);
    // This refers to the live points of the line, so the same name shows the new goal after the
    // prize is collected.
    const List<Vec3>& line = Hub().pathCreator->stepsLine->Points();
    EXPECT_THAT(line.back(), IsNear({9, 0, 38}, 1.6f));
    Find<FinishBox>("PrizeBox")->collected = true;
    Run(0.3s);
    EXPECT_THAT(line.back(), IsNear({0, 0, 50}, 0.6f));
}

TEST_F(EnemyZoneTest, ADestructibleStandsUntilItsLastHitPointIsGone) {
    StartBattle("[{ template: level/barricade, position: [0, 0, 20], with: { hp: 150 } }]");
    const Ref<Destroyable> barricade = Find<Destroyable>("Barricade");
    // Each blast from here takes 100 hit points: 150 become 50, and the second blast uses up the
    // rest.
    Explode({0, 0, 17});
    Step(2);
    EXPECT_TRUE(barricade->active);
    EXPECT_FLOAT_EQ(barricade->lives(), 50.0f);
    EXPECT_FALSE(CanStandAt({0, 0, 20}));

    Explode({0, 0, 17});
    Step(2);
    EXPECT_FALSE(barricade->active);
    EXPECT_TRUE(CanStandAt({0, 0, 20}));
}

}  // namespace
}  // namespace tolvane
