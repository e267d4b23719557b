/*
 * Moves item records between the player's held list and the equipment array, and keeps grid cells
 * and slots in step with them. A tapped cell becomes lastSelected and opens the pop-up. Equip then
 * fills an armour slot directly, while a grenade waits until SwitchGear brings its slot. Both ways
 * end in PutInto, which sends the old record back to the grid before it stores the new one and
 * drops the used cell.
 */
#include "game/ui/menu/inventory/InventoryWin.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Screen.h"
#include "game/core/data/GameData.h"
#include "game/ui/menu/inventory/EquipmentTotals.h"
#include "game/ui/menu/inventory/Item.h"
#include "game/ui/menu/inventory/ItemInformationUI.h"
#include "game/ui/menu/inventory/ItemSlot.h"
#include "game/ui/menu/inventory/SelectionMenuUI.h"
#include "game/versus/Game_Services.h"

namespace tolvane {
namespace {

const RegisterComponents<InventoryWin> registered;

// The armour types come before weapon in the enum, so weapon's value is their number: 3 + 4 = 7
// slots.
constexpr int kSlotCount = PlayerData::kGrenadeSlots + static_cast<int>(SlotType::weapon);
constexpr Seconds kCountTime = 0.5s;
constexpr Seconds kScrollTime = 0.2s;
/// A pop-up that leaves less of the screen than this below it makes the grid scroll.
constexpr float kLowScreenShare = 1.0f / 6.0f;

PlayerData& Record() {
    return GameData::init->playerData;
}

const ItemSO* ItemOf(const ItemData& record) {
    return GameData::init->items->GetItemByID(record.id);
}

std::string_view Arrow(int from, int to) {
    return to > from ? "<sprite=10> " : to < from ? "<sprite=9> " : "";
}

}  // namespace

void InventoryWin::Describe(Fields& fields) {
    Window::Describe(fields);
    fields.Required("layoutGroup", layoutGroup);
    fields.Optional("colums", colums);
    fields.Required("baseItem", baseItem);
    fields.Optional("playerProfile", playerProfile);
    fields.Required("profileBtn", profileBtn);
    fields.Required("contentRT", contentRT);
    fields.Required("selectedMenu", selectedMenu);
    fields.Required("slots", slots);
    fields.Required("informationUI", informationUI);
    fields.Required("scrollRect", scrollRect);
    fields.Required("content", content);
    fields.Required("powerTmp", powerTmp);
    fields.Required("defenceTmp", defenceTmp);
    fields.Required("nickTmp", nickTmp);
    fields.Required("emptyHint", emptyHint);
    fields.Required("fighterStage", fighterStage);
    fields.Required("equipSound", equipSound);
    fields.Required("takeOffSound", takeOffSound);
    fields.Check(colums > 0, "the grid needs a column");
    fields.Check(slots.Count() == kSlotCount, "there are three slots for grenades and four for armour");
}

void InventoryWin::OnCreate() {
    scrollRect->e_scrolled.Subscribe(this, [this](float) { FollowScroll(); });
    // VisitProfile uses the profile window without a check, so the button gets its handler only if
    // there is one.
    if (playerProfile) {
        profileBtn->e_click.Subscribe(this, &InventoryWin::VisitProfile);
    }
    UpdateStats();
    Window::OnCreate();
}

void InventoryWin::OnEnable() {
    fighterStage->SetActive(true);
}

void InventoryWin::OnDisable() {
    if (fighterStage) {
        fighterStage->SetActive(false);
    }
}

void InventoryWin::Activate(Done res, bool value) {
    // Opening and closing both begin by clearing these, so that no pop-up or waiting grenade is
    // left from before.
    informationUI->Reset();
    HideSelection();
    StopWaiting();
    if (value) {
        scrollRect->SetPosition(1.0f);
        // Slide would do this too, but only after the grid has been filled and laid out.
        entity->SetActive(true);
        UpdateInventory();
        contentRT->RebuildLayout();
        GameData::init->haveNewItems = false;
        ShowName();
        UpdateInv();
    }
    Slide(std::move(res), value);
}

void InventoryWin::ShowName() {
    const Game_Services& services = *GameData::init->gameServices;
    nickTmp->SetPlain(services.connected && services.playerUser ? services.playerUser->DisplayName() : "");
}

Task InventoryWin::VisitProfile() {
    HideSelection();
    playerProfile->Activate({}, true);
    // The callback of Activate would tell when the profile has opened, not when it has closed, so
    // its entity is watched instead.
    co_await WaitUntil([this] { return !playerProfile->entity->IsActive(); });
    ShowName();
}

void InventoryWin::UpdateStats() {
    if (!GameData::init) {
        return;
    }
    ItemsData& items = *GameData::init->items;
    const EquipmentTotals totals = EquipmentTotals::Of(Record(), items);
    items.playerHP = totals.hp;
    items.playerArmor = totals.armor;
    items.playerSpeed = totals.speed;
    items.playerDmg = totals.dmg;
    items.playerDist = totals.distance;
    CountTotals(totals.power, totals.defence);
}

void InventoryWin::CountTotals(int power, int defence) {
    // The starting figures are copied once, while oldPow and oldDef move with every step. A count
    // that is cut short therefore leaves the next one the figures on screen: from 100 to 200, a
    // stop at share 0.3 makes 130 the new start.
    const auto count = [this, power, defence, fromPower = oldPow, fromDefence = oldDef](float share) {
        oldPow = RoundToInt(std::lerp(fromPower, power, share));
        oldDef = RoundToInt(std::lerp(fromDefence, defence, share));
        ShowTotals(Arrow(fromPower, power), Arrow(fromDefence, defence));
    };
    counting.Kill();
    counting = TweenValue(this, 0.0f, 1.0f, kCountTime, count).Ease(Ease::Linear).OnComplete([this] {
        ShowTotals("", "");
    });
}

void InventoryWin::ShowTotals(std::string_view powerArrow, std::string_view defenceArrow) {
    powerTmp->Set(Concat(powerArrow, "<size=130%><sprite=0> </size><voffset=0.1em>", oldPow));
    defenceTmp->Set(Concat(defenceArrow, "<sprite=4> <voffset=0.1em>", oldDef));
}

void InventoryWin::UpdateInventory() {
    for (const Ref<Item>& cell : activeItems) {
        cell->Discard();
    }
    activeItems.clear();
    // Put up first and taken down by AddCell, so it stays if no record yields a cell.
    emptyHint->SetActive(true);
    LoadEquipedItems();
    for (const ItemData& record : Record().myItems) {
        if (!record.IsEmpty()) {
            AddCell(record);
        }
    }
}

void InventoryWin::LoadEquipedItems() {
    for (int i = 0; i < slots.Count(); ++i) {
        const ItemData& record = Record().equiedItems.at(i);
        slots[i]->LoadItem(ItemOf(record), record.IsEmpty() ? nullptr : &record, this);
    }
}

void InventoryWin::AddCell(const ItemData& record) {
    const Ref<Item> cell = baseItem.Spawn(layoutGroup->transform);
    cell->LoadData(ItemOf(record), record.progress, this);
    activeItems.push_back(cell);
    emptyHint->SetActive(false);
}

Task InventoryWin::UpdateInv() {
    // The grid's width is read a frame later, when the layout has had time to settle.
    co_await NextFrame();
    if (layoutGroup->Spacing().x < 0.0f || layoutGroup->CellSize().x < 0.0f) {
        const auto columns = static_cast<float>(colums);
        // With 4 columns and a width of 1000, a cell gets 1000 / 4 - 8 = 242 and the spacing is 5,
        // so a row takes 4 * 242 + 3 * 5 = 983 and fits.
        const float side = layoutGroup->widget->Width() / columns - 2.0f * columns;
        layoutGroup->SetSpacing({columns + 1.0f, columns + 1.0f});
        layoutGroup->SetCellSize({side, side});
    }
}

void InventoryWin::SwitchSelection(const ItemSO* item, Ref<Widget> tapped, Place slot, float progress) {
    // A null item only asks for the pop-up to close, and leaves the selection as it was.
    selected = item ? item : selected;
    if (!item || selectedMenu->myItem() == item) {
        HideSelection();
        return;
    }
    const Widget& popup = *selectedMenu->myRt;
    // Slots lie outside the scrolled grid. On a screen 1200 high with a pop-up of 300, the limit
    // is 300 + 200 = 500.
    if (slot == Place::Grid &&
        popup.transform->Position().y < popup.Height() + Screen::Height() * kLowScreenShare) {
        ScrollToCell(*tapped);
    }
    selectedMenu->LoadInfo(*item, this, slot, progress);
    selectedMenu->MoveOver(tapped);
}

void InventoryWin::ScrollToCell(const Widget& cell) {
    // Depth runs down from the content's top edge, and scroll position 1 is the top. A cell 300
    // down in content 1200 high gives 1 - 0.25 = 0.75.
    const float depth = content->Area().max.y - cell.transform->LocalPosition().y;
    scrolling.Kill();
    scrolling = Animate(scrollRect).Position(1.0f - depth / content->Height(), kScrollTime);
}

void InventoryWin::FollowScroll() {
    const Ref<Widget> cell = selectedMenu->Covered();
    // A pop-up over an equipment slot does not move with the grid, so it is left alone.
    if (!cell || !cell->transform->IsUnder(content->transform)) {
        return;
    }
    const Vec3 position = cell->transform->Position();
    // While ScrollToCell is still bringing a cell into view, that cell may lie outside it. Hiding
    // the pop-up then would undo the tap that began the scroll.
    if (scrolling.IsActive() || scrollRect->widget->Covers({position.x, position.y})) {
        selectedMenu->MoveOver(cell);
    } else {
        HideSelection();
    }
}

void InventoryWin::HideSelection() {
    selectedMenu->Hide();
}

void InventoryWin::LoadInfoWin(const ItemSO& item, Place /*slot*/) {
    informationUI->LoadInfo(item);
}

void InventoryWin::Equip(const ItemSO& sel) {
    if (sel.slotType == SlotType::weapon) {
        waitingGrenade = lastSelected;
        for (int i = 0; i < PlayerData::kGrenadeSlots; ++i) {
            slots[i]->ActiveWear();
        }
    } else if (sel.slotType != SlotType::other && lastSelected) {
        // The armour slots follow the grenades in the order of their types, so a type with value 2
        // goes to index 5.
        PutInto(*slots[PlayerData::kGrenadeSlots + static_cast<int>(sel.slotType)]);
    }
}

void InventoryWin::SwitchGear(ItemSlot& slot) {
    // An armour slot is refused because its type differs, and the grenade goes on waiting.
    if (!waitingGrenade || slot.mySlot != waitingGrenade->myItemData->slotType) {
        return;
    }
    // PutInto works on lastSelected, which a later tap may have set to another cell. This must
    // come before StopWaiting, which clears waitingGrenade.
    lastSelected = waitingGrenade;
    selected = waitingGrenade->myItemData;
    HideSelection();
    StopWaiting();
    PutInto(slot);
}

void InventoryWin::StopWaiting() {
    waitingGrenade = nullptr;
    for (int i = 0; i < PlayerData::kGrenadeSlots; ++i) {
        slots[i]->StopMove();
    }
}

void InventoryWin::PutInto(ItemSlot& slot) {
    const ItemSO* item = lastSelected->myItemData;
    const auto found = std::ranges::find(Record().myItems, item->itemID, &ItemData::id);
    // Without a held record nothing is touched, and the slot keeps what it has.
    if (found == Record().myItems.end()) {
        return;
    }
    // Copied first, because what leaves the slot makes the list grow.
    const ItemData record = *found;
    // Must come before the new record is stored, because Vacate takes out whatever the slot holds.
    Vacate(slot);
    ItemData& equipped = Record().equiedItems.at(slot.slotID);
    equipped = record;
    // The slot is given the record in the player's array, since the local copy ends with this
    // call.
    slot.LoadItem(item, &equipped, this);
    slot.Bounce();
    Audio::Play(equipSound);
    RemoveFromInventory();
}

void InventoryWin::Vacate(ItemSlot& slot) {
    // The slot is emptied before the record joins the list, so the item is never counted in both.
    const ItemData record = std::exchange(Record().equiedItems.at(slot.slotID), {});
    slot.LoadItem(nullptr, nullptr, this);
    if (!record.IsEmpty()) {
        Record().myItems.push_back(record);
        AddCell(record);
    }
}

void InventoryWin::RemoveEquip(const ItemSO& sel) {
    // The match is by the item's address, and if two slots hold the same grenade, the first is
    // emptied.
    const auto slot =
        std::ranges::find_if(slots, [&](const Ref<ItemSlot>& each) { return each->myItem() == &sel; });
    if (slot != slots.end()) {
        Vacate(**slot);
        Audio::Play(takeOffSound);
        Log::Error("Remove: ", sel.itemName.key);
    }
}

// Needs a cell in lastSelected, which PutInto's callers make sure of.
void InventoryWin::RemoveFromInventory() {
    List<ItemData>& held = Record().myItems;
    // The list may have grown since PutInto searched it, so the record is found again by id.
    // Returned records go to the back, so the first match is still the one that was equipped.
    if (const auto found = std::ranges::find(held, lastSelected->myItemData->itemID, &ItemData::id);
        found != held.end()) {
        held.erase(found);
    }
    std::erase(activeItems, lastSelected);
    // Clearing lastSelected keeps a second Equip without a new tap from using the discarded cell.
    std::exchange(lastSelected, nullptr)->Discard();
    emptyHint->SetActive(activeItems.empty());
}

}  // namespace tolvane
