#pragma once

#include "game/ui/menu/Window.h"
#include "game/ui/menu/shop/ShopItem.h"

namespace tolvane {

/// One long page of banners, gear and packs, with a toggle for each section that follows the scrolling.
class GameShopWin final : public Window {
public:
    using CurrencyType = tolvane::CurrencyType;
    using ItemSlotData = tolvane::ItemSlotData;
    using MoneySlotData = tolvane::MoneySlotData;
    using GoldSlotData = tolvane::GoldSlotData;

    void Describe(Fields& fields) override;
    void Activate(Done res, bool value) override;

    // Both take a position of the page, from 1 at its top to 0 at its end.
    void MoveTo(float value);
    /// Lights the toggle of the section at this position.
    void MoveScroll(float pos);

    // Each makes the tiles of its packs, or destroys them.
    void LoadMoneyItems(bool load) { LoadPacks(load, myMoneyDatas, moneyShopItem, moneyItems); }
    void LoadGoldItems(bool load) { LoadPacks(load, myGoldDatas, goldShopItem, goldItems); }

    // The gear's tiles are laid out in the window's template, and never come or go.
    void LoadItems(bool /*load*/) {}
    void RemoveItem(int /*i*/) {}
    void UpdateItem(int /*i*/) {}

    // Each refreshes the tiles after a change of a balance.
    void AddMoney(int add, Ref<Transform> from);
    void SpendMoney(int count);

private:
    /// The first pack gets `tile` itself, and each further one a copy.
    static void LoadPacks(bool load, const List<MoneySlotData>& packs, Ref<ShopItem> tile,
                          List<Ref<ShopItem>>& copies);

    void Open();
    void Close();
    void TurnBanners();
    void Listen();
    void MeasureSections();
    void RefreshTiles();

    Ref<ScrollView> sRect;
    Ref<PageView> banners;
    List<Ref<Widget>> sections;  ///< Children of the page, from the top.
    List<Ref<Toggle>> toggles;   ///< By section.
    Ref<ShopItem> gearShopItem;
    Ref<ShopItem> moneyShopItem;
    Ref<ShopItem> goldShopItem;
    List<ItemSlotData> myItemsDatas;
    List<MoneySlotData> myMoneyDatas;
    List<MoneySlotData> myGoldDatas;
    Asset<ItemSO> moneySO;
    Asset<ItemSO> goldSO;
    Ref<ItemInformationUI> infUI;

    Ref<Widget> scrollRect;  ///< Of `sRect`.
    List<float> positions;   ///< Where each section begins, which depends on the shape of the screen.
    // The copies of each first tile.
    List<Ref<ShopItem>> gearItems;
    List<Ref<ShopItem>> moneyItems;
    List<Ref<ShopItem>> goldItems;
    Tween _tw;  ///< Turns the banners.
    Tween scrolling;
    bool moveByToggle = false;
    int selectedMenu = 0;
};

}  // namespace tolvane
