/*
 * Works the inventory window by taps and checks the saved record, the popup and the totals.
 * OpenWith fills the record before the menu opens, so the window finds the items when it builds
 * its cells. Equipping moves an item from the backpack list to a slot and sends back what was
 * there; armour goes straight to its place, while a grenade waits for a slot to be tapped. The
 * totals of the worn gear are then followed into ItemsData and on to the player of a battle level.
 */
#include "game/core/player/Player.h"
#include "game/ui/menu/inventory/InventoryWin.h"
#include "game/ui/menu/inventory/ItemSlot.h"
#include "game/ui/menu/inventory/SelectionMenuUI.h"
#include "tests/game/support/WindowTest.h"

namespace tolvane {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

// Entries without a value count on from the one before, so kFrag is 0, kQuick 2, kHelmet 21 and
// kVisor 22. Inserting a name shifts the ids after it up to the next explicit value.
enum ItemID { kNone = -1, kFrag, kHeavy, kQuick, kCap = 20, kHelmet, kVisor, kStompers = 31 };
constexpr int kHeadSlot = 3;
constexpr int kBootsSlot = 6;

class InventoryTest : public WindowTest {
protected:
    void OpenWith(List<ItemData> held) {
        Record().myItems = std::move(held);
        EnterMenu();
        OpenTab("InventoryTab");
    }

    // Serves both directions: on a backpack cell the button puts the item on, on a filled slot it
    // takes the item off.
    void PressEquip(std::string_view cellOrSlot) {
        Tap(cellOrSlot);
        Tap("EquipButton");
    }

    static List<int> Backpack() {
        List<int> ids;
        std::ranges::transform(Record().myItems, std::back_inserter(ids), &ItemData::id);
        return ids;
    }

    static int Equipped(int slot) { return Record().equiedItems.at(slot).id; }
    static const ItemSO* PopupItem() { return Find<SelectionMenuUI>("Selection")->myItem(); }
    // Looks for the label beneath the named node, so it serves the item cells as well as the Power
    // and Defence totals.
    static Ref<Text> AmountOf(std::string_view name) {
        return Find<Transform>(name)->Find("Amount")->entity->Get<Text>();
    }
};

TEST_F(InventoryTest, CellsShowTheirProgressOrTheirCount) {
    // Raised by hand, so that the check after opening shows it being cleared.
    Data().haveNewItems = true;
    // One item for each kind of label: an unfinished one shows 0.35 as 35.0%, a whole one with
    // three copies shows its count, and a whole single one hides the label.
    OpenWith({{kCap, 0.35f, 1}, {kHelmet, 1, 3}, {kVisor, 1, 1}});
    EXPECT_FALSE(Data().haveNewItems);
    EXPECT_EQ(AmountOf("item_cap")->Get(), "35.0%");
    EXPECT_TRUE(Find<ImageGradient>("item_cap")->IsEnabled());
    EXPECT_FLOAT_EQ(Find<ImageGradient>("item_cap")->offset, 0.35f);
    EXPECT_EQ(AmountOf("item_helmet")->Reading(), "3");
    EXPECT_FALSE(Find<ImageGradient>("item_helmet")->IsEnabled());
    EXPECT_FALSE(AmountOf("item_visor")->entity->IsActive());

    PressEquip("item_cap");
    EXPECT_EQ(Equipped(kHeadSlot), kNone) << "an item that is not whole yet cannot be worn";
}

TEST_F(InventoryTest, ASecondTapClosesThePopupAndAnotherItemMovesIt) {
    OpenWith({{kCap, 1, 1}});
    Tap("item_cap");
    EXPECT_TRUE(Shows("Equip"));
    Tap("item_cap");
    EXPECT_FALSE(Shows("Equip"));
    Tap("item_cap");
    // Slot 0 holds the frag grenade from the start. The popup is still open for the cap, and this
    // tap must move it instead of just closing it.
    Tap("GrenadeSlot0");
    EXPECT_TRUE(Shows("Take off"));
    EXPECT_EQ(PopupItem()->itemID, kFrag);
}

TEST_F(InventoryTest, ArmourChangesPlacesWithWhatWasWornAndKeepsItsRecord) {
    // The three pieces share the head slot, so each new one sends its predecessor back: the visor
    // stays on and the list ends as cap, helmet. The cap's progress of 1.05 and count of 2 must
    // survive the round trip.
    OpenWith({{kCap, 1.05f, 2}, {kHelmet, 1, 1}, {kVisor, 1, 1}});
    PressEquip("item_cap");
    PressEquip("item_helmet");
    PressEquip("item_visor");
    EXPECT_EQ(Equipped(kHeadSlot), kVisor);
    EXPECT_THAT(Backpack(), ElementsAre(kCap, kHelmet));
    EXPECT_EQ(Record().myItems[0].progress, 1.05f);
    EXPECT_EQ(Record().myItems[0].count, 2);

    PressEquip("HeadSlot");
    EXPECT_EQ(Equipped(kHeadSlot), kNone);
    EXPECT_THAT(Backpack(), ElementsAre(kCap, kHelmet, kVisor));
    // Three items, three cells: none may be left over from the earlier changes.
    EXPECT_EQ(Find<Transform>("item_visor")->Parent()->ChildCount(), 3);
}

TEST_F(InventoryTest, TheSlotGetsTheGrenadeWhoseButtonWasPressed) {
    OpenWith({{kHeavy, 1, 1}, {kQuick, 0.5f, 1}});
    PressEquip("item_heavy");
    // Pressing the button just arms the slots. The list stays as it was until one of them is
    // tapped.
    EXPECT_THAT(Backpack(), ElementsAre(kHeavy, kQuick));
    EXPECT_TRUE(Find<ItemSlot>("GrenadeSlot2")->activeForSwitch);
    // Tapping another cell during the wait must not replace the chosen grenade. Slot 0 still gets
    // the heavy one, and the frag grenade it held goes to the end of the list.
    Tap("item_quick");
    Tap("GrenadeSlot0");
    EXPECT_EQ(Equipped(0), kHeavy);
    EXPECT_THAT(Backpack(), ElementsAre(kQuick, kFrag));
    for (const char* slot : {"GrenadeSlot0", "GrenadeSlot1", "GrenadeSlot2"}) {
        EXPECT_FALSE(Find<ItemSlot>(slot)->activeForSwitch) << slot;
        // The rotation is checked along with the flag, since a slot left at an angle would still
        // look as if it were waiting.
        EXPECT_EQ(Find<Transform>(slot)->LocalRotation(), Quat{}) << slot;
    }
}

TEST_F(InventoryTest, LeavingTheWindowEndsTheWaitForASlot) {
    OpenWith({{kHeavy, 1, 1}});
    PressEquip("item_heavy");
    OpenTab("ShopTab");
    OpenTab("InventoryTab");
    // An ordinary tap again: it opens the popup, where a wait left running would have put the
    // heavy grenade here.
    Tap("GrenadeSlot0");
    EXPECT_TRUE(Shows("Take off"));
    EXPECT_THAT(Backpack(), ElementsAre(kHeavy));
}

TEST_F(InventoryTest, OnlyWhatIsWornCountsAndTheBattleGetsItWithoutTheWindowBeingOpened) {
    const ItemsData& items = *Data().items;
    const ArmorSO& helmet = *items.GetItemByID<ArmorSO>(kHelmet);
    const ArmorSO& boots = *items.GetItemByID<ArmorSO>(kStompers);
    Record().equiedItems[kBootsSlot] = {kStompers, 1, 1};
    Record().myItems = {{kHelmet, 1, 1}};
    EnterMenu();
    // Checked before the inventory tab is opened, so the totals must come from the record and not
    // from the window.
    EXPECT_EQ(items.playerHP, boots.hp);

    OpenTab("InventoryTab");
    PressEquip("item_helmet");
    EXPECT_EQ(items.playerHP, boots.hp + helmet.hp);
    EXPECT_EQ(items.playerArmor, boots.armor + helmet.armor);
    EXPECT_EQ(items.playerSpeed, boots.speed + helmet.speed);
    // Right after the change the defence label carries a different prefix, while power, which a
    // helmet does not affect, keeps its usual one. Half a second later defence is back in its
    // resting form.
    EXPECT_THAT(AmountOf("Defence")->Get(), StartsWith("<sprite=10> "));
    EXPECT_THAT(AmountOf("Power")->Get(), StartsWith("<size="));

    Run(0.5s);
    const WeaponDataSO& frag = items.GetItemByID<WeaponSO>(kFrag)->dataSO;
    // The two base damages plus 25 per unit of distance, divided by the reload time and rounded
    // down for display.
    const float power =
        (frag.baseDmgSoldiers + frag.baseDmgVenicles + 25 * frag.baseDistance) / frag.reloadTime;
    // Armour weighs 25 and speed 10 against one per hit point: 100 health, 2 armour and 3 speed
    // would read 180.
    const int defence = items.playerHP + 25 * items.playerArmor + 10 * items.playerSpeed;
    EXPECT_EQ(AmountOf("Power")->Get(),
              Concat("<size=130%><sprite=0> </size><voffset=0.1em>", FloorToInt(power)));
    EXPECT_EQ(AmountOf("Defence")->Get(), Concat("<sprite=4> <voffset=0.1em>", defence));

    PressEquip("GrenadeSlot0");
    EXPECT_THAT(AmountOf("Power")->Get(), StartsWith("<sprite=9> "));

    Scenes::LoadNow("Level1");
    Step();
    EXPECT_EQ(World::Find<Player>()->maxHp, Data().settings->maxHp + boots.hp + helmet.hp);
}

TEST_F(InventoryTest, TheLastRowOfAFullGridCanBeEquipped) {
    List<ItemData> everything;
    for (const Asset<ItemSO>& item : Data().items->itemsBase) {
        // The frag grenade is left out because it is already worn, and items of type other because
        // the test equips what has a slot.
        if (item->itemID != kFrag && item->slotType != SlotType::other) {
            everything.push_back({item->itemID, 1, 1});
        }
    }
    OpenWith(everything);
    // Position 0 is the bottom of the grid. The last row has to be scrolled into view before a tap
    // can reach it.
    Find("item_stompers")->GetInParent<ScrollView>()->SetPosition(0);
    PressEquip("item_stompers");
    EXPECT_EQ(Equipped(kBootsSlot), kStompers);
}

}  // namespace
}  // namespace tolvane
