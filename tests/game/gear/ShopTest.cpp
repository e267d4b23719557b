/*
 * Checks the shop's section tabs, its turning banners and the tiles for further money packs. Tabs
 * and page drive each other: a tab scrolls the page, and the position of the page decides which
 * tab is lit. Two cases use the shop of the full menu, and the third builds a small one with its
 * own list of packs.
 */
#include "game/ui/menu/shop/GameShopWin.h"
#include "tests/game/support/WindowTest.h"

namespace tolvane {
namespace {

class ShopTest : public WindowTest {
protected:
    static Ref<ScrollView> Page() { return Find("GearSection")->GetInParent<ScrollView>(); }
    static bool IsLit(std::string_view tab) { return Find<Toggle>(tab)->IsOn(); }
};

TEST_F(ShopTest, TogglesScrollToTheirSectionsAndFollowThePage) {
    EnterMenu();
    OpenTab("ShopTab");
    Tap("GoldTab");
    EXPECT_TRUE(IsLit("GoldTab")) << "the sections that it passes do not take the light";
    Run(0.5s);
    EXPECT_TRUE(Shows("Treasury"));

    Page()->SetPosition(1);
    EXPECT_TRUE(IsLit("FeaturedTab"));
    Tap("GearTab");
    Run(0.5s);
    const Widget& section = *Find<Widget>("GearSection");
    const Widget& view = *Page()->widget;
    // The section has arrived when its top edge meets that of the view, so both are compared in
    // screen coordinates.
    EXPECT_NEAR(section.OnScreen(section.Area()).max.y, view.OnScreen(view.Area()).max.y, 1);
    // Position 1 is the top of the page, so adding 0.02 moves slightly back up, which is enough to
    // hand the light to the section before.
    Page()->SetPosition(Page()->Position() + 0.02f);
    EXPECT_TRUE(IsLit("FeaturedTab"));
    EXPECT_FALSE(IsLit("GearTab"));
}

TEST_F(ShopTest, BannersTurnThereAndBackWhileItIsOpen) {
    EnterMenu();
    OpenTab("ShopTab");
    // Sampled every five seconds, beginning right after opening. The pages climb to 2, rest there,
    // come down to 0, rest and climb again; they turn round at the ends and do not wrap.
    for (const int page : {1, 2, 2, 2, 1, 0, 0, 1}) {
        EXPECT_EQ(Find<PageView>("Banners")->Page(), page);
        Run(5s);
    }
    OpenTab("MapTab");
    const int page = Find<PageView>("Banners")->Page();
    Run(10s);
    EXPECT_EQ(Find<PageView>("Banners")->Page(), page);
}

TEST_F(ShopTest, FurtherPacksHaveTilesOnlyWhileItIsOpenAndEachSlideReportsOnce) {
    // The layout already has a tile for the first of the three packs, so an open shop adds two.
    const Ref<GameShopWin> shop = Build<GameShopWin>(R"(
        components: { Canvas: ~ }
        children:
          - { template: menu/inventory/item_stage }
          - { template: menu/inventory/item_panel }
          - template: menu/shop/window
            components:
              GameShopWin:
                myMoneyDatas:
                  - { item: rewards/money, count: 1 }
                  - { item: rewards/money, count: 2 }
                  - { item: rewards/money, count: 3 }
    )");
    const Transform& tiles = *Find<Transform>("MoneyTile")->Parent();
    const int laidOut = tiles.ChildCount();
    // The shop is opened twice in a row at the end, which must not add the two tiles a second
    // time.
    for (const bool open : {true, false, true, true}) {
        int reports = 0;
        shop->Activate([&] { ++reports; }, open);
        // Picks the tab that is not lit, so that each round really starts a slide.
        Find<Toggle>(IsLit("GoldTab") ? "GearTab" : "GoldTab")->SetOn(true);
        // Adding and spending the same 5 leaves the balance alone, yet sends changes through the
        // open or closed shop. They must cause neither further tiles nor another report.
        Data().AddMoney(5, nullptr);
        Data().SpendMoney([](bool) {}, 5);
        Run(1s);
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(tiles.ChildCount(), laidOut + (open ? 2 : 0));
    }
}

}  // namespace
}  // namespace tolvane
