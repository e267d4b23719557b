/*
 * Covers the item panel: the stats text, the opening and closing, the model or flat picture,
 * turning the model by finger, and buying. The constructor enters the menu, so the panel and the
 * preview stage exist before a case begins. Most cases then load an item straight into the panel,
 * and the shared ItemPreview stage has to be switched on and off along with it.
 */
#include "game/ui/menu/inventory/ItemInformationUI.h"
#include "game/ui/menu/inventory/ItemPreview.h"
#include "game/ui/menu/inventory/ItemStats.h"
#include "tests/game/support/WindowTest.h"

namespace tolvane {
namespace {

constexpr Vec2 kBesideThePanel{10, 640};

class ItemPanelTest : public WindowTest {
protected:
    ItemPanelTest() { EnterMenu(); }

    static ItemInformationUI& Panel() { return *Find<ItemInformationUI>("ItemPanel"); }

    static Asset<ItemSO> Helmet() { return Asset<ItemSO>::Named("armor/helmet"); }
};

TEST_F(ItemPanelTest, StatsListWhatEachKindOfItemDoes) {
    using Kind = WeaponDataSO::GrandeType;
    // The effect time shown is effectTime times the second argument of ItemStats: 0.5 * 10 gives
    // 5s and 1 * 10 gives 10s. With 0 the line is left out.
    const struct {
        Kind kind;
        float effectTime;
        std::string harm, effect;
    } cases[] = {
        {Kind::dmg, 0, "<sprite=0>Damage: 100<br><sprite=11>Armor break: 60<br>", ""},
        {Kind::shock, 0.5f, Localize("stun") + "<br>", "<sprite=2>Effect time: 5s<br>"},
        {Kind::poison, 1, "<sprite=0>Damage: 100 every 0.5s<br>", "<sprite=2>Effect time: 10s<br>"},
    };
    for (const auto& [kind, effectTime, harm, effect] : cases) {
        WeaponSO grenade;
        // The numbers stay the same for all three kinds, so the texts differ through the kind and
        // the effect time alone. Here 4.5 is the distance, 100 the damage, 60 the armour break and
        // 2 the reload.
        grenade.dataSO = {4.5f, 100, 60, effectTime, 2, kind};
        EXPECT_EQ(ItemStats(grenade, 10),
                  Concat(harm, "<sprite=1>", Localize("dist"), ": 4.5m<br>", effect, "<sprite=2>Reload: 2s"));
    }

    ArmorSO piece;
    piece.hp = 50;
    EXPECT_EQ(ItemStats(piece, 10), "<sprite=3>Health: 50<br>");
    // Stats that are zero get no line, and the order of the lines is fixed: damage comes first
    // although hp was set before it.
    piece.dmg = 3;
    piece.speed = 1;
    EXPECT_EQ(ItemStats(piece, 10),
              "<sprite=0>Damage: 3%<br><sprite=3>Health: 50<br><sprite=5>Speed: 1%<br>");
    EXPECT_EQ(ItemStats(*Data().items->GetItemByID(ItemSO::kGoldID), 10), "Item: other ID: 102");
}

TEST_F(ItemPanelTest, ATapFinishesThePopInAndTheNextOneClosesIt) {
    OpenTab("InventoryTab");
    Tap("GrenadeSlot0");
    Tap("InfoButton");
    // The panel is still popping in, so this tap must bring the picture to full scale at once and
    // leave the panel open.
    Tap(kBesideThePanel);
    EXPECT_TRUE(Shows("Frag Grenade"));
    EXPECT_THAT(Find<Transform>("Showcase")->Find("Picture")->LocalScale(), IsNear(kOne));
    EXPECT_TRUE(ItemPreview::init->entity->IsActive());

    Tap(kBesideThePanel);
    Run(0.5s);
    EXPECT_FALSE(Panel().entity->IsActive());
    EXPECT_FALSE(ItemPreview::init->entity->IsActive());
}

TEST_F(ItemPanelTest, OpeningItWhileItClosesLeavesItOpenAtItsFullSize) {
    Panel().LoadInfo(*Helmet());
    Run(1s);
    // Measured at rest. Reopening in the middle of the closing must return to this size, and the
    // interrupted closing must not hide the panel afterwards.
    const Vec2 size = Find<Widget>("Showcase")->Size();
    Panel().Hide();
    Run(0.3s);
    Panel().LoadInfo(*Helmet());
    Run(1s);
    EXPECT_TRUE(Shows("Steel Helmet"));
    EXPECT_EQ(Find<Widget>("Showcase")->Size(), size);
}

TEST_F(ItemPanelTest, AnItemWithoutAModelShowsItsIcon) {
    // A copy, so that removing the model does not alter the shared asset.
    ItemSO flat = *Helmet();
    flat.meshHP = {};
    Panel().LoadInfo(flat);
    EXPECT_EQ(Find<Image>("Flat")->GetPicture(), flat.icon);
    EXPECT_TRUE(Find("Flat")->IsActive());
    EXPECT_FALSE(ItemPreview::init->entity->IsActive());
}

TEST_F(ItemPanelTest, TheModelFollowsAFingerEasesBackAndSpinsAgain) {
    Panel().LoadInfo(*Helmet());
    Run(1s);
    const Ref<Transform> model = Find<Transform>("Turntable");
    const Vec2 start = CenterOf(*Find<Widget>("Showcase"));
    Input::PushTouchDown(0, start);
    Step();
    Input::PushTouchMove(0, start + Vec2{40, 0});
    Step();
    // Taken after the first 40 units of the drag, so just the remaining 30 count. They turn the
    // model by 30 degrees, one per unit, and it must not spin by itself while held.
    const Quat held = model->Rotation();
    Input::PushTouchMove(0, start + Vec2{70, 0});
    Run(1s);
    EXPECT_LT(Angle(model->Rotation(), Quat::Euler({0, -30, 0}) * held), 0.2f);

    Input::PushTouchUp(0, start + Vec2{70, 0});
    // By now the model has eased back to its rest pose and has hardly begun to spin. One more
    // second must turn it by over 10 degrees.
    Run(1.96s);
    const Quat rest = Quat::Euler({-90, 0, 0});
    EXPECT_LT(Angle(model->LocalRotation(), rest), 0.5f);
    Run(1s);
    EXPECT_GT(Angle(model->LocalRotation(), rest), 10.0f);
}

TEST_F(ItemPanelTest, BuyingCostsOnlyTheMissingShare) {
    const ItemSlotData offer{Helmet(), CurrencyType::gold, 100};
    // Half of the item is owned, so half of the price of 100 is due. With 49 gold nothing is
    // bought and the gold stays; with 50 the purchase goes through and leaves 0.
    Record().myItems = {{Helmet()->itemID, 0.5f, 1}};
    for (const int gold : {49, 50}) {
        Record().playerGold = gold;
        Panel().LoadShop(offer);
        Run(1s);
        Tap("BuyButton");
        EXPECT_EQ(Record().playerGold, gold == 50 ? 0 : gold);
    }
    // Read from the stored record, so the purchase must have been saved as well as applied.
    EXPECT_EQ(StoredRecord().myItems[0].progress, 1.0f);

    Panel().LoadShop(offer);
    EXPECT_FALSE(Find("BuyButton")->IsActive());
}

}  // namespace
}  // namespace tolvane
