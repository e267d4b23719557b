#pragma once

#include "engine/widgets/Widgets.h"
#include "game/ui/menu/shop/ShopData.h"

namespace tolvane {

class ItemInformationUI;

/// A tile of the shop. It sells nothing, and shows what its template shows whatever entry it is given.
class ShopItem final : public Component {
public:
    void Describe(Fields& fields) override;

    void LoadItemData(const MoneySlotData& /*data*/) {}
    void LoadItemData(const ItemSlotData& /*data*/, Ref<ItemInformationUI> /*ui*/) {}
    /// False greys it out.
    void ActiveItem(bool value) { effect->SetEnabled(!value); }
    /// Brings the tile and its button back to life.
    void UpdateBtn();

private:
    Ref<Image> iconImg;
    Ref<Text> nameTmp;
    Ref<Text> priceTmp;
    Ref<Button> buyBtn;
    Ref<GreyOut> effect;
};

}  // namespace tolvane
