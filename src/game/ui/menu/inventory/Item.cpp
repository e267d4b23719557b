/*
 * Fills a grid cell after a short wait and passes its taps to the inventory window. Until then
 * `inventory` is null and taps do nothing. Activate reports the cell as last clicked before it
 * opens the pop-up, because the window's Equip works on that cell.
 */
#include "game/ui/menu/inventory/Item.h"

#include "game/core/data/GameData.h"
#include "game/ui/menu/inventory/InventoryWin.h"

namespace tolvane {
namespace {

const RegisterComponents<Item> registered;

constexpr auto kBlankTime = 100ms;
constexpr Seconds kPopTime = 0.25s;
constexpr float kPercent = 100.0f;

}  // namespace

void Item::Describe(Fields& fields) {
    fields.Required("button", button);
    fields.Required("icon", icon);
    fields.Required("countTmp", countTmp);
    fields.Required("grad1", grad1);
    fields.Required("grad2", grad2);
}

void Item::OnLoad() {
    button->e_click.Subscribe(this, &Item::Activate);
}

Task Item::LoadData(const ItemSO* data, float progress, Ref<InventoryWin> inv) {
    co_await Wait(kBlankTime);
    // A null item leaves the cell blank, and without an inventory it never answers taps.
    if (!data) {
        co_return;
    }
    inventory = inv;
    myItemData = data;
    pr = progress;
    entity->name = data->itemName.key;
    icon->SetPicture(data->icon);
    icon->transform->SetLocalScale({});
    Animate(icon->transform).Scale(1.0f, kPopTime).Ease(Ease::OutBack);
    ShowAmount();
}

void Item::ShowAmount() {
    const bool partial = pr < 1.0f;
    for (const Ref<ImageGradient>& gradient : {grad1, grad2}) {
        gradient->SetEnabled(partial);
        gradient->offset = pr;
    }
    // Progress 0.35 shows "35.0%" under the gradients. A whole item shows how many are owned, but
    // only from 2 upwards.
    const int count = partial ? 0 : GameData::init->items->ItemCount(*myItemData);
    countTmp->entity->SetActive(partial || count > 1);
    countTmp->Set(partial ? Fixed(pr * kPercent, 1) + "%" : ToText(count));
}

void Item::Activate() {
    if (inventory) {
        inventory->LastClicked(this);
        inventory->SwitchSelection(myItemData, button->widget, InventoryWin::Place::Grid, pr);
    }
}

void Item::Discard() {
    // Hidden first, so that it is gone from view whenever the destruction takes effect.
    entity->SetActive(false);
    entity->Destroy();
}

}  // namespace tolvane
