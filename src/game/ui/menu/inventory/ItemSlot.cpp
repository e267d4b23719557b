/*
 * Draws one equipment place and decides what a tap on it does. LoadItem stores pointers to the
 * item and its record without owning them, so both must outlive their stay in the slot. While
 * ActiveWear has the slot waiting, a tap hands it to the inventory for a switch; otherwise a tap
 * selects the worn item.
 */
#include "game/ui/menu/inventory/ItemSlot.h"

#include "game/ui/menu/inventory/InventoryWin.h"

namespace tolvane {
namespace {

const RegisterComponents<ItemSlot> registered;

constexpr Vec3 kWobbleAngles{0.0f, 0.0f, 10.0f};
constexpr Seconds kSwingTime = 0.2s;
constexpr float kBounceScale = 1.5f;
constexpr Seconds kBounceTime = 0.3s;

}  // namespace

void ItemSlot::Describe(Fields& fields) {
    fields.Optional("slotID", slotID);
    fields.Optional("mySlot", mySlot);
    fields.Optional("button", button);
    fields.Required("icon", icon);
    fields.Optional("baseIcon", baseIcon);
    fields.Optional("baseColor", baseColor);
    fields.Optional("whenFilled", whenFilled);
    fields.Optional("whenWaiting", whenWaiting);
    fields.Check(slotID >= 0 && slotID < PlayerData::kEquipmentSlots, "there is no such equipment slot");
}

void ItemSlot::OnLoad() {
    if (button) {
        button->e_click.Subscribe(this, &ItemSlot::Touch);
    }
    ShowItem();
}

void ItemSlot::LoadItem(const ItemSO* item, const ItemData* data, Ref<InventoryWin> win) {
    inventory = win;
    record = data;
    shown = item;
    ShowItem();
}

void ItemSlot::ShowItem() {
    icon->SetPicture(shown ? shown->icon : baseIcon);
    icon->color = shown ? kWhite : baseColor;
    if (whenFilled) {
        whenFilled->SetActive(shown != nullptr);
    }
}

void ItemSlot::Touch() {
    // The flag is cleared before SwitchGear runs, so one wait yields one switch at most.
    if (std::exchange(activeForSwitch, false)) {
        inventory->SwitchGear(*this);
        inventory->UpdateStats();
    } else if (record) {
        // A slot loaded without a record, even one with a picture, ignores taps here.
        inventory->SwitchSelection(shown, button->widget, InventoryWin::Place::Slot, record->progress);
    }
}

void ItemSlot::ActiveWear() {
    SetWaiting(true);
    transform->SetLocalEulerAngles(kWobbleAngles);
    // Starting from 10 degrees and swinging to -10 and back gives an even wobble about upright.
    tw = Animate(transform).LocalRotate(-kWobbleAngles, kSwingTime).Loops(kForever, Loop::Yoyo);
}

void ItemSlot::StopMove() {
    SetWaiting(false);
    transform->SetLocalRotation({});
}

void ItemSlot::SetWaiting(bool waiting) {
    activeForSwitch = waiting;
    // The old swing has to end first, or it would go on turning the slot after StopMove has set it
    // upright.
    tw.Kill();
    if (whenWaiting) {
        whenWaiting->SetActive(waiting);
    }
}

void ItemSlot::Bounce() {
    icon->transform->SetLocalScale(kOne * kBounceScale);
    Animate(icon->transform).Scale(1.0f, kBounceTime).Ease(Ease::OutBack);
}

}  // namespace tolvane
