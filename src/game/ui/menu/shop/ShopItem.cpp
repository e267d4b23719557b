/*
 * Binds the tile's parts to its template, and undoes a grey-out by enabling the buy button and
 * switching the effect off.
 */
#include "game/ui/menu/shop/ShopItem.h"

namespace tolvane {
namespace {
const RegisterComponents<ShopItem> registered;
}

void ShopItem::Describe(Fields& fields) {
    fields.Required("iconImg", iconImg);
    fields.Required("nameTmp", nameTmp);
    fields.Required("priceTmp", priceTmp);
    fields.Required("buyBtn", buyBtn);
    fields.Required("effect", effect);
}

void ShopItem::UpdateBtn() {
    buyBtn->interactable = true;
    ActiveItem(true);
}

}  // namespace tolvane
