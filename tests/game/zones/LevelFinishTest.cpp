/*
 * Plays the end of a level in a small battle that holds just a landing zone and a prize box.
 * StartFinish builds the two, a test unlocks them through the pad's Activate, and StandAt then
 * moves the fighter and lets game time run, because the box and the helicopter both react to how
 * long he stays. Results are read from the live objects, and from the stored record where it
 * matters that the win or the prize has been saved. The last test needs no battle and checks how a
 * random draw picks a soldier.
 */
#include "game/ui/battle/GUI.h"
#include "game/world/enemies/EnemySoldier.h"
#include "game/world/zones/HelicopterExplosionZone.h"
#include "game/world/zones/Spawner.h"
#include "tests/game/support/BattleTest.h"

namespace tolvane {
namespace {

constexpr Vec3 kOnTheBox{-10, 0, 8.5f};
constexpr Vec3 kOnThePad{0, 0, 17};
constexpr int kPrize = 1;
constexpr int kOtherItem = 4;
constexpr int kThisLevel = 3;

class LevelFinishTest : public BattleTest {
protected:
    // The argument is spliced into the pad's braces after its position, so it may bring child
    // entities as well as another template. The box holds item 1, which is kPrize.
    void StartFinish(std::string_view landingZone = "template: level/rescue") {
        StartBattle(Concat("[{ name: Pad, position: [0, 0, 20], ", landingZone,
                           " }, { template: level/prize_box, position: [-10, 0, 10], with: { item: 1 } }]"));
        Hub().currentLevel = kThisLevel;
        pad = Find<LandingZone>("Pad");
        // Taken from the pad and not looked up by name, so the battle itself must have linked the
        // two.
        box = pad->finishBox;
    }

    void StandAt(Vec3 place, Seconds duration = 0.1s) {
        MoveFighter(place);
        Run(duration);
    }

    // Reads what was saved, not the live record. An item that is missing from it counts as
    // progress 0.
    static float StoredProgress(int id) {
        PlayerData stored = StoredRecord();
        const ItemData* item = stored.CheckItem(id);
        return item ? item->progress : 0.0f;
    }

    static bool IsAboard() { return Fighter().transform->Parent()->entity->name == "Seat"; }

    Ref<LandingZone> pad;
    Ref<FinishBox> box;
};

// The stay needed lies between 1.8 and 2.1 seconds. The 3 seconds on the locked box do not count,
// and stepping off starts the count again, otherwise 1.8 + 1.8 would already have opened it.
TEST_F(LevelFinishTest, TheBoxOpensOnlyOnceUnlockedAndAfterAnUnbrokenStay) {
    StartFinish();
    const Ref<LineRenderer> ring = box->transform->Find("ZoneRing")->entity->Get<LineRenderer>();
    Step();
    EXPECT_TRUE(ring->IsEnabled());  // Marked on the ground before it can be taken.
    // It stays beside the box throughout, so a box that took it for the player would open during
    // the player's absence.
    Build("{ position: [-9, 1, 9], layer: Character, components: { SphereCollider: {} } }");  // A bystander.
    StandAt(kOnTheBox, 3s);
    pad->Activate();
    Run(1.8s);
    StandAt(kZero);
    StandAt(kOnTheBox, 1.8s);
    EXPECT_FALSE(box->collected);
    Run(0.3s);
    EXPECT_TRUE(box->collected);
    EXPECT_FALSE(box->interestArea.active);
    EXPECT_FALSE(ring->IsEnabled());
}

// A whole item adds 1.01 to what is owned, so 0.4 becomes 1.41. Once the prize is complete, the
// item already begun gains 0.35, or 0.505 in hard mode: 0.35 + 0.505 = 0.855. When it passes 1, as
// in 0.7 + 0.35 = 1.05, no item is left in progress and next is -1.
TEST_F(LevelFinishTest, TheBoxGivesItsOwnItemWholeAndAfterThatPiecesOfAnother) {
    const struct {
        float prizeOwned, otherOwned;
        bool hard;
        float prize, other;
        int next;
    } cases[] = {
        {0, 0, false, 1.01f, 0, kOtherItem}, {0.4f, 0, false, 1.41f, 0, kOtherItem},
        {1, 0, false, 1, 0.35f, kOtherItem}, {1, 0.35f, true, 1, 0.855f, kOtherItem},
        {1, 0.7f, false, 1, 1.05f, -1},
    };
    for (const auto& [prizeOwned, otherOwned, hard, prize, other, next] : cases) {
        SCOPED_TRACE(Concat(prizeOwned, " and ", otherOwned));
        // The record outlives a case, so items and the item in progress are set anew each time.
        Record().myItems.clear();
        for (const auto& [id, owned] : {std::pair{kPrize, prizeOwned}, {kOtherItem, otherOwned}}) {
            if (owned > 0.0f) {
                Data().AddItem(id, owned);
            }
        }
        Record().nextItemToOpen = kOtherItem;
        Data().settings->hardMode = hard;
        StartFinish();
        pad->Activate();
        StandAt(kOnTheBox, 2.2s);
        EXPECT_FLOAT_EQ(StoredProgress(kPrize), prize);
        EXPECT_FLOAT_EQ(StoredProgress(kOtherItem), other);
        EXPECT_EQ(StoredRecord().nextItemToOpen, next);
        // The next case builds a battle of its own, so this one has to go first.
        Hub().entity->Destroy();
        Step();
    }
}

// The box chooses the item itself, so the test asks the stored record which one it was.
TEST_F(LevelFinishTest, WithNothingBegunTheBoxBeginsANewItem) {
    Data().AddItem(kPrize, 1.0f);
    StartFinish();
    pad->Activate();
    StandAt(kOnTheBox, 2.2s);
    EXPECT_FLOAT_EQ(StoredProgress(StoredRecord().nextItemToOpen), 0.35f);
}

TEST_F(LevelFinishTest, WithEverythingOwnedTheBoxOpensEmpty) {
    // Ends because an item added at full progress is no longer offered as new.
    while (const ItemSO* item = Record().FindNewItem()) {
        Data().AddItem(item->itemID, 1.0f);
    }
    StartFinish();
    pad->Activate();
    StandAt(kOnTheBox, 2.2s);
    EXPECT_TRUE(box->collected);
    EXPECT_EQ(Record().nextItemToOpen, -1);
}

// The win is already stored 0.1 seconds after he steps on the pad, while the finish screen comes
// between 3.8 and 4.2 seconds. A game closed during the boarding therefore keeps the win.
TEST_F(LevelFinishTest, TheHelicopterComesOnlyForAPlayerWithThePrizeAndTheWinIsSavedFirst) {
    StartFinish();
    pad->Activate();
    StandAt(kOnThePad);
    EXPECT_FALSE(pad->_busy);

    StandAt(kOnTheBox, 2.2s);
    StandAt(kOnThePad);
    EXPECT_EQ(StoredRecord().currentLevel, kThisLevel);
    Run(3.7s);
    EXPECT_TRUE(IsAboard());
    EXPECT_FALSE(GUI::inst->finished());
    Run(0.4s);
    EXPECT_TRUE(GUI::inst->finished());
}

// Counted from the first step onto the pad, the second visit begins at 4.3 seconds and brings no
// new reminder. At 8.3 seconds the text is gone, and the third visit, which begins then, shows it
// again.
TEST_F(LevelFinishTest, WithoutThePrizeThePlayerIsRemindedOfItAtMostEveryFiveSeconds) {
    const auto reminded = [] {
        return std::ranges::any_of(Interface::VisibleTexts(), [](const VisibleText& seen) {
            return seen.text == "Не заюудьте забрать призовой ящик";
        });
    };
    StartFinish();
    Run(8s);  // Past the opening banner.
    pad->Activate();
    StandAt(kOnThePad, 3s);
    EXPECT_TRUE(reminded());
    StandAt(kZero, 1.3s);
    StandAt(kOnThePad);  // Within five seconds of the first time.
    StandAt(kZero, 3.9s);
    EXPECT_FALSE(reminded());
    EXPECT_FALSE(pad->_busy);
    StandAt(kOnThePad, 3s);
    EXPECT_TRUE(reminded());
}

TEST_F(LevelFinishTest, ReplayingALevelKeepsTheFurthestOneReached) {
    Record().currentLevel = kThisLevel + 1;
    StartFinish();
    pad->Activate();
    // Set directly to skip the wait at the box, since the pad asks just for this flag.
    box->collected = true;
    StandAt(kOnThePad);
    EXPECT_TRUE(pad->_busy);
    EXPECT_EQ(Record().currentLevel, kThisLevel + 1);
}

TEST_F(LevelFinishTest, AnEvacuationIsHeldForTwoMinutesAndToTheLastSoldier) {
    StartFinish("template: level/evacuation, children: [{ template: level/spawner, position: [0, 0, 30] }]");
    const Ref<HelicopterExplosionZone> zone = pad.As<HelicopterExplosionZone>();
    // He has to outlive more than two minutes under fire.
    Fighter().hp = Fighter().maxHp = 1e6f;
    pad->Activate();
    StandAt(kOnThePad, 2.3s);
    EXPECT_FALSE(Movement()._activated);
    EXPECT_TRUE(Find("Wreck")->IsActive());
    Run(0.5s);
    EXPECT_TRUE(Movement()._activated);
    // All ten soldiers must be alive for the loop below.
    HoldFire();

    Run(11.5s);
    EXPECT_TRUE(zone->mySpawnedSoldiers.empty());
    Run(0.5s);
    EXPECT_EQ(zone->mySpawnedSoldiers.Count(), 1);
    Run(130s);
    EXPECT_EQ(zone->mySpawnedSoldiers.Count(), 10);
    EXPECT_FALSE(Find("Spawner"));
    for (const Ref<Target>& soldier : zone->mySpawnedSoldiers) {
        EXPECT_LT(Distance(soldier->transform->Position(), kOnThePad), 16.0f);
        // Gives the zone time to react to the previous death, so a box unlocked with soldiers
        // still alive would be noticed.
        Run(0.4s);
        EXPECT_FALSE(box->activated);
        soldier->GetDmg(1000, kZero);  // The first may only break his armour.
        soldier->GetDmg(1000, kZero);
    }
    Run(0.4s);
    EXPECT_TRUE(box->activated);
    // Holding out unlocks the box but does not yet win the level. The boarding does.
    EXPECT_LT(Record().currentLevel, kThisLevel);

    StandAt(kOnTheBox, 2.2s);
    StandAt(kOnThePad, 4.3s);
    EXPECT_TRUE(IsAboard());
    EXPECT_TRUE(Fighter().entity->IsActive());
    EXPECT_TRUE(GUI::inst->finished());
    EXPECT_EQ(StoredRecord().currentLevel, kThisLevel);
}

// The draws lie close to the limits. In a normal run 0.69 still gives kind 0 and 0.71 gives kind
// 1, while in a hard run the same draws give kinds 1 and 2.
TEST(SpawnerTest, AHardRunSendsMoreOfTheStrongSoldiers) {
    const struct {
        float draw;
        int normal, hard;
    } cases[] = {{0.39f, 0, 0}, {0.69f, 0, 1}, {0.71f, 1, 2}, {0.89f, 1, 3}, {0.96f, 2, 3}, {0.98f, 3, 3}};
    for (const auto& [draw, normal, hard] : cases) {
        EXPECT_EQ(Spawner::SoldierKind(draw, false), normal) << draw;
        EXPECT_EQ(Spawner::SoldierKind(draw, true), hard) << draw;
    }
}

}  // namespace
}  // namespace tolvane
